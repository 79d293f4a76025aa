// The desktop host through the bridge: the tracking file, the share pages it opens, the
// links it refuses, the version-up alert, and the calls it only logs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"
#include "native/CommonNative.h"
#include "native/DesktopHost.h"
#include "native/ShareLinks.h"
#include "tests/native/BridgeOperations.h"

namespace nativetest {
namespace {

// "2024-05-01T12:34:56Z"
bool isUtcTime(const std::string& text) {
  const std::string shape = "dddd-dd-ddTdd:dd:ddZ";
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

class NativeDesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    folder = std::filesystem::path(NATIVE_TEST_TEMP_DIR) /
             ("native_test-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(folder);
    install((folder / "data").string());
  }

  void TearDown() override {
    CommonNative::setHost(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  void install(const std::string& dataDir) {
    DesktopActions actions;
    actions.openLink = [this](const std::string& link) { opened.push_back(link); };
    actions.askToOpen = [this](const AlertRequest& request) {
      alerts.push_back(request);
      return answerAlertWithOpen;
    };
    CommonNative::setHost(std::make_unique<DesktopHost>(dataDir, std::move(actions)));
  }

  std::vector<nlohmann::json> trackingLines() const {
    std::ifstream in(folder / "data" / DesktopHost::kTrackingFileName);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::filesystem::path folder;
  std::vector<std::string> opened;
  std::vector<AlertRequest> alerts;
  bool answerAlertWithOpen = false;
};

TEST_F(NativeDesktopHostTest, TrackingCallsAppendOneJsonLineEach) {
  CommonNative::trackView("title");
  CommonNative::trackEvent("分享", "tap \"twitter\"", "line\nbreak", 1);
  CommonNative::trackMbgad("imp", "scene", "标题");

  const auto lines = trackingLines();
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines) {
    EXPECT_TRUE(isUtcTime(line.at("time").get<std::string>())) << line.dump();
  }
  EXPECT_EQ(lines[0].at("call"), "trackView");
  EXPECT_EQ(lines[0].at("name"), "title");
  EXPECT_EQ(lines[1].at("call"), "trackEvent");
  EXPECT_EQ(lines[1].at("category"), "分享");
  EXPECT_EQ(lines[1].at("action"), "tap \"twitter\"");
  EXPECT_EQ(lines[1].at("label"), "line\nbreak");
  EXPECT_EQ(lines[1].at("value"), 1);
  EXPECT_EQ(lines[2].at("call"), "trackMbgad");
  EXPECT_EQ(lines[2].at("name"), "imp");
  EXPECT_EQ(lines[2].at("key"), "scene");
  EXPECT_EQ(lines[2].at("value"), "标题");
  EXPECT_TRUE(opened.empty());
}

TEST_F(NativeDesktopHostTest, TrackingKeepsWhatAnEarlierRunWrote) {
  CommonNative::trackView("first run");
  install((folder / "data").string());
  CommonNative::trackView("second run");
  const auto lines = trackingLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].at("name"), "second run");
}

TEST_F(NativeDesktopHostTest, WithoutADataFolderTrackingIsDropped) {
  install("");
  CommonNative::trackView("title");
  EXPECT_FALSE(std::filesystem::exists(folder));
}

struct ShareCase {
  const char* name;
  std::function<void(const char* text, const char* link)> share;
  std::string expected;
  // The page for the text alone; empty where the service's page shares links only.
  std::string withoutLink;
};

void PrintTo(const ShareCase& c, std::ostream* out) {
  *out << c.name;
}

const char* const kShareText = "我到了东京塔! & = ? # + 100%";
const char* const kShareLink = "http://127.0.0.1:8787/share?tag=pathfork";
const std::string kEncodedText =
    "%E6%88%91%E5%88%B0%E4%BA%86%E4%B8%9C%E4%BA%AC%E5%A1%94%21%20%26%20%3D%20%3F%20%23%20%2B%"
    "20100%25";
const std::string kEncodedLink = "http%3A%2F%2F127.0.0.1%3A8787%2Fshare%3Ftag%3Dpathfork";
const std::string kTweet =
    "https://twitter.com/intent/tweet?text=" + kEncodedText + "&url=" + kEncodedLink;
const std::string kFacebook = "https://www.facebook.com/sharer/sharer.php?u=" + kEncodedLink;
const std::string kLine = "https://social-plugins.line.me/lineit/share?url=" + kEncodedLink;
const std::string kTweetText = "https://twitter.com/intent/tweet?text=" + kEncodedText;
const std::string kLineText = "https://social-plugins.line.me/lineit/share?text=" + kEncodedText;

class NativeDesktopShareTest : public NativeDesktopHostTest,
                               public ::testing::WithParamInterface<ShareCase> {};

TEST_P(NativeDesktopShareTest, OpensTheServicesSharePage) {
  GetParam().share(kShareText, kShareLink);
  EXPECT_EQ(opened, std::vector<std::string>{GetParam().expected});
}

TEST_P(NativeDesktopShareTest, WithoutALinkSharesTheTextAloneWithNoLinkParameter) {
  GetParam().share(kShareText, "");
  GetParam().share(kShareText, nullptr);
  const std::string page = GetParam().withoutLink;
  const std::vector<std::string> expected =
      page.empty() ? std::vector<std::string>{} : std::vector<std::string>{page, page};
  EXPECT_EQ(opened, expected);
  for (const std::string& link : opened) {
    EXPECT_EQ(link.find("url="), std::string::npos) << link;
    EXPECT_EQ(link.find("u="), std::string::npos) << link;
  }
}

TEST_P(NativeDesktopShareTest, NeverSharesALinkThatIsNotOnTheWeb) {
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.com/",
                           "http://", "https:///etc", "https://a b", "httpx://a"}) {
    GetParam().share(kShareText, link);
  }
  EXPECT_TRUE(opened.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Services, NativeDesktopShareTest,
    ::testing::Values(
        ShareCase{"Twitter", [](auto t, auto l) { CommonNative::postTwitter(t, l); }, kTweet,
                  kTweetText},
        ShareCase{"TwitterWithImage",
                  [](auto t, auto l) { CommonNative::postTwitterWithImage(t, l, "a.png"); }, kTweet,
                  kTweetText},
        ShareCase{"TwitterWithScreenShot",
                  [](auto t, auto l) { CommonNative::postTwitterWithScreenShot(t, l, "s.png"); },
                  kTweet, kTweetText},
        ShareCase{"Facebook", [](auto t, auto l) { CommonNative::postFacebook(t, l); }, kFacebook,
                  ""},
        ShareCase{"FacebookWithImage",
                  [](auto t, auto l) { CommonNative::postFacebookWithImage(t, l, "a.png"); },
                  kFacebook, ""},
        ShareCase{"FacebookWithScreenShot",
                  [](auto t, auto l) { CommonNative::postFacebookWithScreenShot(t, l, "s.png"); },
                  kFacebook, ""},
        ShareCase{"Line", [](auto t, auto l) { CommonNative::postLine(t, l); }, kLine, kLineText},
        ShareCase{"LineWithImage",
                  [](auto t, auto l) { CommonNative::postLineWithImage(t, l, "a.png"); }, kLine,
                  kLineText}),
    [](const ::testing::TestParamInfo<ShareCase>& info) { return info.param.name; });

TEST_F(NativeDesktopHostTest, BrowserAndWebViewOpenWebLinksAsTheyAre) {
  CommonNative::launchBrowser("https://example.com/a?b=c&d=%20");
  CommonNative::showWebView("HTTP://EXAMPLE.COM/info");
  CommonNative::launchBrowser("file:///etc/passwd");
  CommonNative::showWebView("javascript:alert(1)");
  CommonNative::launchBrowser("--help");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a?b=c&d=%20",
                                              "HTTP://EXAMPLE.COM/info"}));
}

TEST_F(NativeDesktopHostTest, VersionUpAlertAsksAndOpensTheLinkOnlyWhenChosen) {
  CommonNative::showVersionUpAlert("请期待最新的版本升级。", kShareLink);
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].message, "请期待最新的版本升级。");
  EXPECT_EQ(alerts[0].link, kShareLink);
  EXPECT_FALSE(alerts[0].openButton.empty());
  EXPECT_FALSE(alerts[0].closeButton.empty());
  EXPECT_TRUE(opened.empty());

  answerAlertWithOpen = true;
  CommonNative::showVersionUpAlert("请期待最新的版本升级。", kShareLink);
  EXPECT_EQ(opened, std::vector<std::string>{kShareLink});
}

TEST_F(NativeDesktopHostTest, VersionUpAlertWithoutAWebLinkOffersOnlyClosing) {
  answerAlertWithOpen = true;
  for (const char* link : {"file:///etc/passwd", ""}) {
    CommonNative::showVersionUpAlert("请期待最新的版本升级。", link);
  }
  ASSERT_EQ(alerts.size(), 2u);
  for (const AlertRequest& alert : alerts) {
    EXPECT_TRUE(alert.openButton.empty()) << alert.link;
    EXPECT_FALSE(alert.closeButton.empty()) << alert.link;
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(NativeDesktopHostTest, OffersNoneOfThePhonesServices) {
  EXPECT_EQ(CommonNative::hostFeatures(), HostFeatures::none());
}

TEST_F(NativeDesktopHostTest, AnswersTheReturningCalls) {
  EXPECT_FALSE(CommonNative::isPackageExists("jp.example.app"));
  EXPECT_EQ(CommonNative::getStringSize("中文🎉a"), 4);
  EXPECT_EQ(CommonNative::getSubstring("中文🎉a", 3), "中文🎉");
  EXPECT_EQ(CommonNative::getSubstring("中文🎉a", 99), "中文🎉a");
  EXPECT_EQ(CommonNative::getSubstring("中文🎉a", 0), "");
  EXPECT_EQ(CommonNative::getSubstring("中文🎉a", -1), "");
  EXPECT_EQ(CommonNative::saveImage("shot.png"), "");
}

TEST_F(NativeDesktopHostTest, EveryOtherCallIsOnlyLogged) {
  CommonNative::showAdBanner();
  CommonNative::showOverlay();
  CommonNative::showAdIconBanner();
  CommonNative::showGFWall();
  CommonNative::showPlatform();
  CommonNative::showReview();
  CommonNative::sendRanking("board", 3.0f);
  CommonNative::registPushToken();
  CommonNative::loadPackage("jp.example.app");
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(alerts.empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / DesktopHost::kTrackingFileName));
}

TEST_F(NativeDesktopHostTest, FindsEveryMethodTheBridgeCalls) {
  engine::RecordingTraceSink trace;
  engine::Trace::setSink(&trace);
  for (const BridgeOperation& operation : bridgeOperations())
    operation.call();
  engine::Trace::setSink(nullptr);

  const auto events = trace.ofKind("host");
  ASSERT_EQ(events.size(), bridgeOperations().size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].fields["method"].asString(), bridgeOperations()[i].method);
  }
}

struct Encoding {
  std::string text;
  std::string encoded;
};

void PrintTo(const Encoding& c, std::ostream* out) {
  *out << c.encoded;
}

class NativeUrlEncodeTest : public ::testing::TestWithParam<Encoding> {};

TEST_P(NativeUrlEncodeTest, KeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(urlEncode(GetParam().text), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(Texts, NativeUrlEncodeTest,
                         ::testing::Values(Encoding{"", ""}, Encoding{"Az09-._~", "Az09-._~"},
                                           Encoding{"a b+c", "a%20b%2Bc"},
                                           Encoding{"&=?#/:%", "%26%3D%3F%23%2F%3A%25"},
                                           Encoding{"东", "%E4%B8%9C"},
                                           Encoding{"\n\x7F", "%0A%7F"}));

}  // namespace
}  // namespace nativetest
