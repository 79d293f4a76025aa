// The desktop host through the bridge: the tracking file, the share pages it opens, the
// links it refuses, the version-up alert, and the calls it only logs.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Trace.h"
#include "native/CommonNative.h"
#include "native/DesktopHost.h"
#include "native/ShareLinks.h"
#include "tests/native/BridgeOperations.h"

namespace nativetest {
namespace {

// "2024-05-01T12:34:56Z"
bool isUtcTime(const std::string& text) {
  // A 'd' stands for a digit and each other character for itself. Only the shape is checked, so a
  // month of 99 would pass, while a one-digit month fails because the text is then too short.
  const std::string shape = "dddd-dd-ddTdd:dd:ddZ";
  // The sizes must match before the loop, which indexes text by the length of shape.
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
  }
  return true;
}

// Each test gets a folder of its own and a DesktopHost whose actions record links and alerts
// instead of opening anything. Calls go through CommonNative to the host, and the results are read
// from the vectors here or from the files under folder/data.
class NativeDesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterized tests contain slashes, which would make nested folders:
    // "Services/NativeDesktopShareTest" becomes "Services_NativeDesktopShareTest".
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    // The process id keeps test processes that run at the same time out of each other's folders.
    folder = std::filesystem::path(NATIVE_TEST_TEMP_DIR) /
             ("native_test-" + std::to_string(getpid()) + "-" + name);
    // Clears what a run with the same process id may have left. The folder is not made again here,
    // so the host has to create it when it first needs it.
    std::filesystem::remove_all(folder);
    install((folder / "data").string());
  }

  void TearDown() override {
    // The host goes first, because its actions point into this fixture and its files lie in the
    // folder removed next.
    CommonNative::setHost(nullptr);
    // The overload with an error code does not throw, so a failed clean-up cannot fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Replaces the current host, so calling it a second time with the same folder acts like a
  // restart of the program. The recorded links and alerts belong to the fixture and carry over
  // from one host to the next.
  void install(const std::string& dataDir) {
    DesktopActions actions;
    actions.openLink = [this](const std::string& link) { opened.push_back(link); };
    actions.askToOpen = [this](const AlertRequest& request, AlertAnswer answer) {
      alerts.push_back(request);
      // The request is recorded either way. The answer is then kept for the test to give later, or
      // given at once, while the host is still inside the alert call.
      if (answerLater) {
        waitingAnswers.push_back(std::move(answer));
      } else {
        answer(answerAlertWithOpen);
      }
    };
    CommonNative::setHost(std::make_unique<DesktopHost>(dataDir, std::move(actions)));
  }

  // Reads the file back one JSON value per line. A torn or broken line makes parse throw and so
  // fails the test; a file that does not exist gives an empty list.
  std::vector<nlohmann::json> trackingLines(
      const char* name = DesktopHost::kTrackingFileName) const {
    std::ifstream in(folder / "data" / name);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
      lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  // Throws when the file does not exist, so asking for the size of a missing file fails the test
  // instead of reading as 0.
  std::uintmax_t sizeOf(const char* name) const {
    return std::filesystem::file_size(folder / "data" / name);
  }

  std::filesystem::path folder;
  std::vector<std::string> opened;
  std::vector<AlertRequest> alerts;
  bool answerAlertWithOpen = false;
  // A pop-up's way: the answers come when the test gives them.
  bool answerLater = false;
  std::vector<AlertAnswer> waitingAnswers;
};

TEST_F(NativeDesktopHostTest, TrackingCallsAppendOneJsonLineEach) {
  CommonNative::trackView("title");
  // The quotes and the line break have to be escaped in the file. Written raw, the break would
  // split this record in two, and the count of three lines or the parsing would fail.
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
  // The three texts of trackMbgad are stored as name, key and value, so value is a text here,
  // while in the trackEvent line it is a number.
  EXPECT_EQ(lines[2].at("name"), "imp");
  EXPECT_EQ(lines[2].at("key"), "scene");
  EXPECT_EQ(lines[2].at("value"), "标题");
  EXPECT_TRUE(opened.empty());
}

TEST_F(NativeDesktopHostTest, TrackingKeepsWhatAnEarlierRunWrote) {
  CommonNative::trackView("first run");
  // A new host on the same folder stands for the next run of the program. It must append to the
  // file it finds rather than start it afresh.
  install((folder / "data").string());
  CommonNative::trackView("second run");
  const auto lines = trackingLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].at("name"), "second run");
}

// A long label makes each line about 1 KB, so the files fill in a few thousand calls.
const std::string kLongLabel(1000, 'x');

// Writes numbered lines until two and a half files' worth have gone out, then checks sizes, the
// number of files, and that the lines left form one unbroken run.
TEST_F(NativeDesktopHostTest, TrackingRotatesAtTheLimitKeepingOneOldFile) {
  const auto limit = static_cast<std::uintmax_t>(DesktopHost::kTrackingFileLimit);
  int calls = 0;
  std::uintmax_t lineSize = 0;
  // Well past two files' worth, so the old file has been replaced at least once.
  while (static_cast<std::uintmax_t>(calls) * 1000 < 5 * limit / 2) {
    // The running count goes out as the event's value, which numbers the lines from 0 and lets the
    // checks below see a lost, repeated or misplaced line.
    CommonNative::trackEvent("page", "read", kLongLabel.c_str(), calls++);
    // After the first call the file holds just that line, so the file's size is the line's size.
    if (calls == 1) lineSize = sizeOf(DesktopHost::kTrackingFileName);
  }

  EXPECT_LE(sizeOf(DesktopHost::kTrackingFileName), limit);
  EXPECT_LE(sizeOf(DesktopHost::kOldTrackingFileName), limit);
  // Rotated only when the next line would not have fitted.
  EXPECT_GT(sizeOf(DesktopHost::kOldTrackingFileName) + lineSize, limit);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "data"))
    names.push_back(entry.path().filename().string());
  // Just the current file and one old file may be left; a third would mean that old files pile up.
  EXPECT_EQ(names.size(), 2u) << ::testing::PrintToString(names);

  // Whole lines only (each parses), in order and none missing from the old file's first on.
  std::vector<nlohmann::json> lines = trackingLines(DesktopHost::kOldTrackingFileName);
  const std::vector<nlohmann::json> current = trackingLines();
  ASSERT_FALSE(lines.empty());
  ASSERT_FALSE(current.empty());
  // The old file holds the earlier lines, so the current ones go after it to restore the order of
  // writing.
  lines.insert(lines.end(), current.begin(), current.end());
  const int first = lines.front().at("value").get<int>();
  // A first number above 0 shows that the earliest lines are gone, so an old file really was
  // replaced by a later one.
  EXPECT_GT(first, 0);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The numbers must rise by one, across the join of the two files as well: if the old file
    // starts at 900, element 5 has to be 905.
    ASSERT_EQ(lines[i].at("value").get<int>(), first + static_cast<int>(i));
    ASSERT_EQ(lines[i].at("label"), kLongLabel);
  }
  // The counter was raised after its value was passed on, so the last line written carries calls -
  // 1.
  EXPECT_EQ(lines.back().at("value").get<int>(), calls - 1);
}

// Pins the edge of the rule: the file rotates only when its size plus the new line is greater than
// the limit. A sum equal to the limit stays in the same file.
TEST_F(NativeDesktopHostTest, ALineThatFitsExactlyStaysAndOneByteMoreRotates) {
  // The size of one line: the time is the only thing that varies, and it is fixed-width.
  CommonNative::trackView("title");
  // This first call also makes the data folder, which the loop below needs before it can write
  // files there itself.
  const std::uintmax_t lineSize = sizeOf(DesktopHost::kTrackingFileName);
  const auto limit = static_cast<std::uintmax_t>(DesktopHost::kTrackingFileLimit);

  // Adding lineSize to the second case gives the limit itself, and to the third the limit plus 1.
  // In the last case the file is too large before the call, and it must be moved aside whole, not
  // cut.
  const struct {
    const char* name;
    std::uintmax_t before;  // bytes of earlier lines in the file
    bool rotates;
  } cases[] = {
      {"empty", 0, false},
      {"fits exactly", limit - lineSize, false},
      {"one byte over", limit - lineSize + 1, true},
      {"already over", limit + 10, true},
  };
  // In the filler line, 11 is the length of all but the x's: 8 characters up to the opening quote
  // of the text, 2 for the closing quote and brace, and 1 for the newline.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An old file left by the case before would break the check that none exists. Removing a file
    // that is not there is no error.
    std::filesystem::remove(folder / "data" / DesktopHost::kOldTrackingFileName);
    // One earlier line of exactly that size: {"pad":"xxx"} and its newline.
    const std::string earlier =
        c.before == 0 ? "" : "{\"pad\":\"" + std::string(c.before - 11, 'x') + "\"}\n";
    {
      // Truncating drops what the last case left. The block closes the stream, so the file has its
      // full size before the host looks at it. The host stays installed meanwhile, so it must go
      // by the file's real size at its next call.
      std::ofstream out(folder / "data" / DesktopHost::kTrackingFileName,
                        std::ios::binary | std::ios::trunc);
      out << earlier;
    }
    CommonNative::trackView("title");
    if (c.rotates) {
      // On rotation the earlier content moves to the old file unchanged, and the new line starts
      // an otherwise empty file.
      EXPECT_EQ(sizeOf(DesktopHost::kOldTrackingFileName), c.before);
      EXPECT_EQ(sizeOf(DesktopHost::kTrackingFileName), lineSize);
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder / "data" / DesktopHost::kOldTrackingFileName));
      EXPECT_EQ(sizeOf(DesktopHost::kTrackingFileName), c.before + lineSize);
    }
    EXPECT_EQ(trackingLines().back().at("name"), "title");
  }
}

// The tracking file tells what the player did: it is theirs alone, old file included, and so
// is a data folder the host had to make. (An umask that lets everyone read is the usual one.)
TEST_F(NativeDesktopHostTest, TrackingFilesAndTheFolderMadeForThemAreTheOwnersOnly) {
  // Under this umask, files and folders made with the usual modes would come out as 0644 and 0755,
  // so the modes checked below can only come from the host asking for less. The umask belongs to
  // the whole process and has to be put back.
  const mode_t savedUmask = umask(022);
  // Neither folder on this path exists yet, so the host has to make both, and the parent must be
  // as private as the folder inside it.
  install((folder / "made" / "data").string());
  CommonNative::trackEvent("page", "read", kLongLabel.c_str(), 0);
  install((folder / "data").string());
  const auto limit = static_cast<std::uintmax_t>(DesktopHost::kTrackingFileLimit);
  // Writes until a rotation has produced an old file. The size check ends the loop if that never
  // happens, so the test fails instead of running forever. The body runs first because sizeOf
  // needs the file to exist.
  do {
    CommonNative::trackEvent("page", "read", kLongLabel.c_str(), 0);
  } while (!std::filesystem::exists(folder / "data" / DesktopHost::kOldTrackingFileName) &&
           sizeOf(DesktopHost::kTrackingFileName) <= 2 * limit);
  umask(savedUmask);

  auto modeOf = [](const std::filesystem::path& path) {
    struct stat found {};
    EXPECT_EQ(stat(path.c_str(), &found), 0) << path;
    // The mask drops the bits that tell a file from a folder and keeps the permission bits with
    // the set-id and sticky ones, so an extra bit among these would show up too.
    return found.st_mode & 07777;
  };
  EXPECT_EQ(modeOf(folder / "made"), 0700u);
  EXPECT_EQ(modeOf(folder / "made" / "data"), 0700u);
  EXPECT_EQ(modeOf(folder / "made" / "data" / DesktopHost::kTrackingFileName), 0600u);
  EXPECT_EQ(modeOf(folder / "data" / DesktopHost::kTrackingFileName), 0600u);
  EXPECT_EQ(modeOf(folder / "data" / DesktopHost::kOldTrackingFileName), 0600u);
}

TEST_F(NativeDesktopHostTest, WithoutADataFolderTrackingIsDropped) {
  install("");
  CommonNative::trackView("title");
  // SetUp had already installed a host for this folder, so its absence also shows that installing
  // a host creates nothing; the folder appears only when something is written.
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// One share operation and the pages it must open. The share function hides the differing parameter
// lists, so that one test body can drive every operation with just a text and a link.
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

// Holds characters that mean something in a query, a space and non-ASCII text. Left raw, "&" would
// start a new parameter, "#" would cut the text off and "+" could be read as a space.
const char* const kShareText = "我到了东京塔! & = ? # + 100%";
const char* const kShareLink = "http://127.0.0.1:8787/share?tag=pathfork";
// Each byte of the UTF-8 text is encoded on its own, so a Chinese character gives three groups: 我
// becomes %E6%88%91. A space becomes %20, not "+".
const std::string kEncodedText =
    "%E6%88%91%E5%88%B0%E4%BA%86%E4%B8%9C%E4%BA%AC%E5%A1%94%21%20%26%20%3D%20%3F%20%23%20%2B%"
    "20100%25";
// The link's own "?", "=" and "/" are encoded too, so that the whole link stays a single parameter
// value inside the share page's address.
const std::string kEncodedLink = "http%3A%2F%2F127.0.0.1%3A8787%2Fshare%3Ftag%3Dpathfork";
// These strings are built at start-up in the order they are written, so the encoded text and link
// have to stay above the pages made from them.
const std::string kTweet =
    "https://twitter.com/intent/tweet?text=" + kEncodedText + "&url=" + kEncodedLink;
// This page takes the link alone. The text is not part of it, which is why the Facebook cases have
// no page for a text without a link.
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
  // An empty link and a null one both count as no link, so the page is expected twice, or not at
  // all where the service shares links only.
  const std::vector<std::string> expected =
      page.empty() ? std::vector<std::string>{} : std::vector<std::string>{page, page};
  EXPECT_EQ(opened, expected);
  for (const std::string& link : opened) {
    // Looks for both spellings of the link parameter. The shared text cannot set off a false
    // match, because its own "=" is encoded as %3D.
    EXPECT_EQ(link.find("url="), std::string::npos) << link;
    EXPECT_EQ(link.find("u="), std::string::npos) << link;
  }
}

// A bad link stops the whole share: the text is not sent alone, as it would be with an empty link.
TEST_P(NativeDesktopShareTest, NeverSharesALinkThatIsNotOnTheWeb) {
  // Covers other schemes, web schemes with no host behind them, a space inside the host, and a
  // scheme that merely begins like http.
  for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "ftp://example.com/",
                           "http://", "https:///etc", "https://a b", "httpx://a"}) {
    GetParam().share(kShareText, link);
  }
  EXPECT_TRUE(opened.empty());
}

// The variants with an image or a screenshot expect the same page as the plain call, since the
// picture plays no part in these links.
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

// An accepted link is passed on byte for byte: the %20 is not encoded a second time and the
// capitals stay, although the scheme is compared without regard to case. The last one has no
// scheme at all, and a command that opens links could take it for an option.
TEST_F(NativeDesktopHostTest, BrowserAndWebViewOpenWebLinksAsTheyAre) {
  CommonNative::launchBrowser("https://example.com/a?b=c&d=%20");
  CommonNative::showWebView("HTTP://EXAMPLE.COM/info");
  CommonNative::launchBrowser("file:///etc/passwd");
  CommonNative::showWebView("javascript:alert(1)");
  CommonNative::launchBrowser("--help");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/a?b=c&d=%20",
                                              "HTTP://EXAMPLE.COM/info"}));
}

// The first alert is answered with closing, as the fixture does by default, and opens nothing. The
// second is answered with opening, and the link goes out once.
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

// The game's pop-up answers frames later, perhaps after the host has been replaced: the
// answer still does what the player chose, and reaches nothing of the host.
TEST_F(NativeDesktopHostTest, VersionUpAlertAnsweredLaterOpensOnlyWhenChosenEvenWithTheHostGone) {
  answerLater = true;
  // Answers 0 to 2 belong to alerts with a web link and answer 3 to the file link below, so each
  // index used further down tests a different case.
  for (int i = 0; i < 3; ++i) {
    CommonNative::showVersionUpAlert("请期待最新的版本升级。", kShareLink);
  }
  CommonNative::showVersionUpAlert("请期待最新的版本升级。", "file:///etc/passwd");
  ASSERT_EQ(waitingAnswers.size(), 4u);
  EXPECT_TRUE(opened.empty()) << "nothing opens before the answer";

  waitingAnswers[0](false);
  EXPECT_TRUE(opened.empty());
  waitingAnswers[1](true);
  EXPECT_EQ(opened, std::vector<std::string>{kShareLink});
  // Two answers are still waiting when the host is destroyed. They work only if each carries what
  // it needs, the link and the action that opens it, and holds no pointer to the host.
  CommonNative::setHost(nullptr);
  waitingAnswers[2](true);
  waitingAnswers[3](true);
  EXPECT_EQ(opened, (std::vector<std::string>{kShareLink, kShareLink}))
      << "the host gone, the chosen link still opens; a link not on the web never does";
}

TEST_F(NativeDesktopHostTest, VersionUpAlertWithoutAWebLinkOffersOnlyClosing) {
  // Answering with open even where no such button is offered checks that the host itself refuses
  // the link and does not rely on the pop-up.
  answerAlertWithOpen = true;
  for (const char* link : {"file:///etc/passwd", ""}) {
    CommonNative::showVersionUpAlert("请期待最新的版本升级。", link);
  }
  ASSERT_EQ(alerts.size(), 2u);
  for (const AlertRequest& alert : alerts) {
    // An empty text for the open button is how the request tells the pop-up to offer closing
    // alone.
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
  // Characters are counted, not bytes or UTF-16 units: this text is 3 + 3 + 4 + 1 = 11 bytes and 5
  // units long, yet the answer is 4.
  EXPECT_EQ(CommonNative::getStringSize("中文🎉a"), 4);
  EXPECT_EQ(CommonNative::getSubstring("中文🎉a", 3), "中文🎉");
  // A count past the end gives the whole text, and zero or less gives an empty one. A negative
  // count must not turn into a huge unsigned length.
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
  // The ranking is not a tracking call: the last check shows that neither it nor its neighbours
  // create the tracking file.
  CommonNative::sendRanking("board", 3.0f);
  CommonNative::registPushToken();
  CommonNative::loadPackage("jp.example.app");
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(alerts.empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / DesktopHost::kTrackingFileName));
}

// The bridge traces a call only when the look-up found the method, so one event per table row, in
// table order, shows that the desktop host knows them all.
TEST_F(NativeDesktopHostTest, FindsEveryMethodTheBridgeCalls) {
  engine::RecordingTraceSink trace;
  engine::Trace::setSink(&trace);
  for (const BridgeOperation& operation : bridgeOperations())
    operation.call();
  // The sink is local to this test, so it is taken out before the first ASSERT could leave the
  // function and destroy it while still installed.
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

// Letters, digits and "-._~" stay as they are. A multi-byte character is encoded byte by byte, and
// the line break becomes %0A, with two hex digits even for a value below 16.
INSTANTIATE_TEST_SUITE_P(Texts, NativeUrlEncodeTest,
                         ::testing::Values(Encoding{"", ""}, Encoding{"Az09-._~", "Az09-._~"},
                                           Encoding{"a b+c", "a%20b%2Bc"},
                                           Encoding{"&=?#/:%", "%26%3D%3F%23%2F%3A%25"},
                                           Encoding{"东", "%E4%B8%9C"},
                                           Encoding{"\n\x7F", "%0A%7F"}));

}  // namespace
}  // namespace nativetest
