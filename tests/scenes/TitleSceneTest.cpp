// The title scene: its children on both window heights, the music and the walking logo, the
// advertising half a second in, the promotions and the version-up alert that the version
// check switches on at any time, and what every tap reports and opens.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/StringFormat.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "engine/core/SpriteFrameCache.h"
#include "native/CommonNative.h"
#include "native/Host.h"
#include "native/RecordingHost.h"
#include "scenes/TitleScene.h"
#include "tests/play/PlayTestFixture.h"
#include "widgets/AlertSettingNode.h"

namespace {

using namespace engine;
using engine::testing::kFrame;
// Half a frame of tolerance for event times: rounding passes, while an event a whole frame early
// or late fails.
constexpr double kSameFrame = kFrame / 2;
constexpr const char* kShareText =
    "【Dorvale】圆圆的头是萌点的「平田真悲剧平男」。他的未来由究极的二选一来开辟 #velmora";
constexpr const char* kShareUrl = "https://pathfork.example/share?tag=pathfork";

// Fixture for the title: a recording host turns native calls into "host" events of the trace, and
// a scene builder notes which scene was asked for instead of building the real one. Tests take an
// event index before acting and then look at what was added from there on.
class TitleSceneTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    auto owned = std::make_unique<RecordingHost>();
    // The raw pointer is taken before the move empties owned. The host belongs to CommonNative
    // from then on, so this pointer is good only until TearDown puts nullptr in its place.
    host = owned.get();
    CommonNative::setHost(std::move(owned));
    app.settings.apiBaseUrl = "https://api.example.test/";
    app.settings.shareLink = kShareUrl;
    app.setSceneBuilder([this](SceneKind kind) -> Scene* {
      built.push_back(kind);
      builtAtEvent = trace.events.size();
      Scene* next = Scene::create();
      next->setName("NextScene");
      return next;
    });
    writeWalkingLogoAtlas();
  }

  // The base class tears down while the recording host is still set. The frame cache is a
  // singleton, so without removeAll the walking frames of one test would still be there for the
  // next.
  void TearDown() override {
    PlayTest::TearDown();
    CommonNative::setHost(nullptr);
    SpriteFrameCache::instance().removeAll();
  }

  // Writes the property list for four 40x40 frames side by side in a 160x40 texture. Frame 2 gets
  // {{80,0},{40,40}}, and frame 3 ends at 160, the texture's full width.
  void writeWalkingLogoAtlas() {
    ValueDict frames;
    for (int i = 0; i < 4; ++i) {
      const std::string rect = stringFormat("{{%d,0},{40,40}}", 40 * i);
      frames.emplace_back(stringFormat("logo_walk_%d.png", i),
                          Value(ValueDict{{"frame", Value(rect)},
                                          {"offset", Value("{0,0}")},
                                          {"rotated", Value(false)},
                                          {"sourceColorRect", Value("{{0,0},{40,40}}")},
                                          {"sourceSize", Value("{40,40}")}}));
    }
    const Value atlas(
        ValueDict{{"frames", Value(frames)},
                  {"metadata", Value(ValueDict{{"format", Value(2)},
                                               {"textureFileName", Value("logo_walk.png")},
                                               {"size", Value("{160,40}")}})}});
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a title can read it.
    std::ofstream(folder / "logo_walk.plist") << toXmlPropertyList(atlas);
  }

  // The scene's first child is cast to the title unchecked, so createScene must put it first. Each
  // call makes a new title, which lets a test enter several times.
  TitleScene* enterTitle() {
    Scene* scene = TitleScene::createScene();
    director()->runWithScene(scene);
    return static_cast<TitleScene*>(scene->getChildren().front().get());
  }

  // Every call that reached the host since an event index, as "method arg|arg|...".
  std::vector<std::string> hostCalls(size_t from = 0) const {
    std::vector<std::string> calls;
    // The index counts events of all kinds, not host calls alone, which is why callers pass an
    // earlier trace.events.size(). An index at the end gives an empty list.
    for (size_t i = from; i < trace.events.size(); ++i) {
      const auto& event = trace.events[i];
      if (event.kind != "host") continue;
      std::string call = event.fields["method"].asString();
      const ValueArray& args = event.fields["args"].asArray();
      for (size_t a = 0; a < args.size(); ++a) {
        // A space comes before the first argument and a bar before the others, so empty ones stay
        // visible: "trackMbgad title_imp||" has three arguments, the last two empty, and
        // "showOverlayAd" has none.
        call += (a == 0 ? " " : "|");
        call += args[a].isString() ? args[a].asString() : std::to_string(args[a].asInt());
      }
      calls.push_back(call);
    }
    return calls;
  }

  std::vector<SceneKind> built;
  // Number of trace events at the latest build; host calls from this index on came after the scene
  // was asked for.
  size_t builtAtEvent = 0;
  RecordingHost* host = nullptr;
};

// What a child of the title is, where, at which z, and whether it shows.
std::string describe(Node* child) {
  // The casts are tried in order and the first that fits names the child. On the 568 window the
  // first button reads "button title_btn_bg_1.png '开始' @85,284 z0".
  std::string what;
  if (auto* button = dynamic_cast<UIButtonOption*>(child)) {
    what = "button " + button->getMenuItem()->getNormalImage()->getTexture()->getName() + " '" +
           button->getLabel()->getString() + "'";
  } else if (auto* menu = dynamic_cast<Menu*>(child)) {
    auto* item = static_cast<MenuItemImage*>(menu->getChildren().front().get());
    what = "menu of " + item->getNormalImage()->getTexture()->getName() +
           stringFormat(" at %g,%g", item->getPositionX(), item->getPositionY());
  } else if (auto* sprite = dynamic_cast<Sprite*>(child)) {
    what = "sprite " + (sprite->getTexture() ? sprite->getTexture()->getName() : "?");
  } else if (dynamic_cast<ColorLayer*>(child)) {
    const Color3B c = child->getColor();
    what = stringFormat("colour %d,%d,%d,%d %gx%g", c.r, c.g, c.b, child->getOpacity(),
                        child->getContentSize().width, child->getContentSize().height);
  } else {
    what = "node";
  }
  return what +
         stringFormat(" @%g,%g z%d", child->getPositionX(), child->getPositionY(),
                      child->getLocalZOrder()) +
         (child->isVisible() ? "" : " hidden");
}

class TitleLayoutTest : public TitleSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(TitleLayoutTest, ChildrenInBuildingOrderWithoutPromotions) {
  const int h = GetParam();
  director()->setDesignResolutionSize(320, static_cast<float>(h));
  TitleScene* title = enterTitle();
  // The middle is 284 on the 568 window and 240 on the 480 one. On the taller, the rows at cy, cy
  // - 75 and cy - 153 fall at 284, 209 and 131, the heights the tap tests use.
  const float cy = h * 0.5f;

  std::vector<std::string> expected = {
      stringFormat("colour 255,255,255,255 320x%d @0,0 z0", h),
      stringFormat("sprite title_logo.png @160,%g z0", cy + 100),
      stringFormat("sprite logo_walk.png @160,%g z0", cy + 160),
      stringFormat("button title_btn_bg_1.png '开始' @85,%g z0", cy),
      stringFormat("button title_btn_bg_1.png '继续' @235,%g z0", cy),
      stringFormat("button title_btn_bg_0.png '讨厌二选一\n请点这里' @85,%g z0 hidden", cy - 75),
      stringFormat("button title_btn_bg_0.png '和丸男交谈' @235,%g z0 hidden", cy - 75),
      stringFormat("button title_btn_fb.png '' @47,%g z0", cy - 153),
      stringFormat("button title_btn_tw.png '' @122,%g z0", cy - 153),
      stringFormat("button title_btn_line.png '' @198,%g z0", cy - 153),
      stringFormat("button title_btn_setting.png '' @273,%g z0", cy - 153),
  };
  if (h > 480) expected.push_back("sprite title_copy_right.png @160,78 z0");
  expected.push_back("menu of common_banner.png at 160,25 @0,0 z99");

  std::vector<std::string> shown;
  for (const auto& child : title->getChildren())
    shown.push_back(describe(child.get()));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(title->getWalkingLogo()->getSpriteFrame(),
            SpriteFrameCache::instance().getSpriteFrameByName("logo_walk_0.png"));
}

INSTANTIATE_TEST_SUITE_P(WindowHeights, TitleLayoutTest, ::testing::Values(568, 480));

TEST_F(TitleSceneTest, PromotionsAlreadyEnabledShowAtOnce) {
  // The flag is set before entry and no frame is stepped afterwards, so the title has to read it
  // while it is being entered.
  app.promotionsEnabled = true;
  TitleScene* title = enterTitle();
  EXPECT_TRUE(title->getWallButton()->isVisible());
  EXPECT_TRUE(title->getPlatformButton()->isVisible());
}

TEST_F(TitleSceneTest, EnteringLoopsTheMusicWalksTheLogoAndAdvertisesHalfASecondLater) {
  TitleScene* title = enterTitle();
  const auto music = trace.ofKind("bgm");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].fields["op"].asString(), "play");
  EXPECT_EQ(music[0].fields["file"].asString(), "op.mp3");
  EXPECT_TRUE(music[0].fields["loop"].asBool());
  EXPECT_EQ(hostCalls(),
            (std::vector<std::string>{"trackView title_imp", "trackMbgad title_imp||"}));

  // Frame i of the walk is on show from i x 0.125 s, round and round.
  const double midpoints[] = {0.06, 0.19, 0.31, 0.44, 0.56, 0.69, 1.06};
  // The moments lie mid-frame to stay clear of the changes: 0.31 / 0.125 = 2.48 shows frame 2,
  // 0.56 gives 4.48 and wraps to frame 0, and 1.06 gives 8.48, frame 0 of the third round.
  const int frameShown[] = {0, 1, 2, 3, 0, 1, 0};
  double now = 0;
  for (size_t i = 0; i < std::size(midpoints); ++i) {
    runner.advance(midpoints[i] - now);
    now = midpoints[i];
    SCOPED_TRACE(now);
    EXPECT_EQ(title->getWalkingLogo()->getSpriteFrame(),
              SpriteFrameCache::instance().getSpriteFrameByName(
                  stringFormat("logo_walk_%d.png", frameShown[i])));
  }

  double overlayAt = -1;
  for (const auto& event : trace.ofKind("host")) {
    if (event.fields["method"].asString() == "showOverlayAd") overlayAt = event.time;
  }
  // The event's time is compared with the delay directly, which works because the title was
  // entered before the clock moved. With no call seen, the -1 fails here.
  EXPECT_NEAR(overlayAt, TitleScene::kAdvertisingDelay, kSameFrame);
  EXPECT_EQ(hostCalls(), (std::vector<std::string>{"trackView title_imp", "trackMbgad title_imp||",
                                                   "showOverlayAd", "showAdIconBanner"}));
}

TEST_F(TitleSceneTest, LateAnswerShowsThePromotionsOnTheNextFrame) {
  TitleScene* title = enterTitle();
  runner.advance(1.0);
  EXPECT_FALSE(title->getWallButton()->isVisible());
  EXPECT_FALSE(title->getPlatformButton()->isVisible());

  // What the version check does when its answer comes.
  app.promotionsEnabled = true;
  const size_t before = trace.events.size();
  app.versionCheckAnswered();
  runner.stepFrames(1);
  EXPECT_TRUE(title->getWallButton()->isVisible());
  EXPECT_TRUE(title->getPlatformButton()->isVisible());
  EXPECT_TRUE(title->getBannerItem()->isVisible());
  std::vector<std::string> shown;
  // The wall and platform buttons must also leave a "button" event when they show, in this order.
  // The banner is visible too but has no event in the expected list.
  for (const auto& event : eventsSince(before, "button")) {
    EXPECT_EQ(event.fields["scene"].asString(), "TitleScene");
    EXPECT_TRUE(event.fields["visible"].asBool());
    shown.push_back(event.fields["name"].asString());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"title_gamefeat", "title_platform"}));
}

TEST_F(TitleSceneTest, VersionUpAlertOnceForEverySettingOfTheFlag) {
  enterTitle();
  runner.advance(1.0);
  // Counts over the whole trace, so the totals run 0, 1, 2 through the test. An alert that is
  // found is also checked in full, message and link.
  auto alerts = [&] {
    int count = 0;
    for (const std::string& call : hostCalls()) {
      if (call.rfind("showVersionUpAlert", 0) == 0) {
        EXPECT_EQ(call, std::string("showVersionUpAlert 请期待最新的版本升级。|") + kShareUrl);
        ++count;
      }
    }
    return count;
  };
  EXPECT_EQ(alerts(), 0);

  app.versionUpPending = true;
  app.versionCheckAnswered();
  runner.stepFrames(1);
  EXPECT_EQ(alerts(), 1);
  // The title clears the flag when it shows the alert, so the test has to set it again to get the
  // second one.
  EXPECT_FALSE(app.versionUpPending);
  runner.advance(1.0);
  EXPECT_EQ(alerts(), 1);

  app.versionUpPending = true;
  app.versionCheckAnswered();
  runner.stepFrames(1);
  EXPECT_EQ(alerts(), 2);
}

// The check may answer while another screen is up: the title shows the answer when it comes
// back, and a title that has left is never called.
TEST_F(TitleSceneTest, AnAnswerWhileTheTitleIsAwayWaitsForItsReturn) {
  auto alertCount = [&] {
    const auto calls = hostCalls();
    return std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
      return call.rfind("showVersionUpAlert", 0) == 0;
    });
  };
  enterTitle();
  runner.advance(0.2);
  Scene* away = Scene::create();
  away->setName("AwayScene");
  director()->replaceScene(away);
  runner.stepFrames(2);

  app.versionUpPending = true;
  app.promotionsEnabled = true;
  app.versionCheckAnswered();
  runner.stepFrames(1);
  EXPECT_EQ(alertCount(), 0);
  // With no title to show the alert the flag stays set; that is what carries the answer over to
  // the next entry.
  EXPECT_TRUE(app.versionUpPending);

  // This is a new title, not the one that left, so it has to learn of the answer from the app's
  // flags.
  TitleScene* title = enterTitle();
  runner.stepFrames(1);
  EXPECT_EQ(alertCount(), 1);
  EXPECT_TRUE(title->getWallButton()->isVisible());
}

// One tap and the host calls it must cause, in order. The y values come from the middle at 284:
// 131 is 284 - 153 and 209 is 284 - 75, while the banner stays at 25.
struct TapCase {
  const char* name;
  Vec2 point;  // on the 568-high window
  std::vector<std::string> calls;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TapCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const TapCase& tap, std::ostream* out) {
  *out << tap.name;
}

class TitleTapTest : public TitleSceneTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TitleTapTest, TracksBeforeItsServiceAndClicks) {
  app.promotionsEnabled = true;
  enterTitle();
  // A second gets the entry's advertising calls out of the way, so the index below leaves them out
  // of the comparison.
  runner.advance(1.0);
  const size_t before = trace.events.size();
  runner.tap(GetParam().point);
  runner.advance(0.2);
  EXPECT_EQ(hostCalls(before), GetParam().calls);
  const auto sounds = eventsSince(before, "se");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].fields["file"].asString(), "click.ogg");
  EXPECT_TRUE(built.empty());
}

const std::string kShared = std::string(kShareText) + "|" + kShareUrl;

// The names from the lambda become part of the test names, so they must be unique and hold only
// letters, digits or underscores. The wall button and the banner open the same service and differ
// in what they track.
INSTANTIATE_TEST_SUITE_P(
    EveryTappable, TitleTapTest,
    ::testing::Values(
        TapCase{"facebook",
                {47, 131},
                {"trackEvent title|facebook|facebook|1", "trackMbgad title_facebook||",
                 "postFacebookWithImage " + kShared + "|sns_title.png"}},
        TapCase{"twitter",
                {122, 131},
                {"trackEvent title|twitter|twitter|1", "trackMbgad title_twitter||",
                 "postTwitterWithImage " + kShared + "|sns_title.png"}},
        TapCase{"line",
                {198, 131},
                {"trackEvent title|line|line|1", "trackMbgad title_line||", "postLine " + kShared}},
        TapCase{"wall",
                {85, 209},
                {"trackEvent title|gamefeat|gamefeat|1", "trackMbgad title_gamefeat||",
                 "showGameFeat"}},
        TapCase{"platform",
                {235, 209},
                {"trackEvent title|platform|platform|1", "trackMbgad title_platform||",
                 "showPlatform"}},
        TapCase{"banner",
                {160, 25},
                {"trackEvent banner|gamefeat|gamefeat|1", "trackMbgad banner_gamefeat||",
                 "showGameFeat"}}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(TitleSceneTest, ALinkThatIsNotPublicLeavesSharesAndTheAlertWithoutOne) {
  for (const char* link : {"", "http://127.0.0.1:8787/share?tag=pathfork", "http://192.168.1.4/",
                           "ftp://pathfork.example/"}) {
    SCOPED_TRACE(link);
    // The link is set before a new title is entered, so it makes no difference whether the title
    // reads it on entry or at the tap.
    app.settings.shareLink = link;
    enterTitle();
    runner.advance(1.0);
    const size_t before = trace.events.size();
    runner.tap({122, 131});
    app.versionUpPending = true;
    app.versionCheckAnswered();
    runner.advance(0.2);
    const std::vector<std::string> calls = hostCalls(before);
    // The closing bar matters: the link is passed as an empty argument, not left out. In the post
    // below it is the gap between the two bars.
    const std::string alert = "showVersionUpAlert 请期待最新的版本升级。|";
    const std::string post = std::string("postTwitterWithImage ") + kShareText + "||sns_title.png";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), alert), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), post), 1);
  }
}

TEST_F(TitleSceneTest, AHostWithoutWallOrPlatformGetsNeitherButtonNorBanner) {
  // Has to come before entry: the title is expected not to create the buttons at all, unlike the
  // hidden ones it makes when the host has the services.
  host->setFeatures(HostFeatures::none());
  app.promotionsEnabled = true;
  TitleScene* title = enterTitle();
  EXPECT_EQ(title->getWallButton(), nullptr);
  EXPECT_EQ(title->getPlatformButton(), nullptr);
  EXPECT_EQ(title->getBannerItem(), nullptr);
  for (const auto& child : title->getChildren()) {
    const std::string what = describe(child.get());
    EXPECT_EQ(what.find("title_btn_bg_0.png"), std::string::npos) << what;
    EXPECT_EQ(what.find("common_banner"), std::string::npos) << what;
  }
  runner.advance(1.0);
  // Where the wall button, the platform button and the banner would be, a tap meets nothing.
  const size_t before = trace.events.size();
  for (const Vec2& point : {Vec2(85, 209), Vec2(235, 209), Vec2(160, 25)})
    runner.tap(point);
  runner.advance(0.2);
  EXPECT_TRUE(hostCalls(before).empty());
  EXPECT_TRUE(eventsSince(before, "se").empty());
  // The advertising calls go out as ever; the host ignores what it has not got.
  EXPECT_EQ(hostCalls(), (std::vector<std::string>{"trackView title_imp", "trackMbgad title_imp||",
                                                   "showOverlayAd", "showAdIconBanner"}));
}

TEST_F(TitleSceneTest, EntryButtonsLeaveOnceAndTheMusicStopsWithTheTitle) {
  const struct {
    Vec2 point;
    SceneKind kind;
  } cases[] = {{{85, 284}, SceneKind::Init}, {{235, 284}, SceneKind::Mokuji}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(static_cast<int>(entry.kind));
    // Both entries run in one fixture, so the scene noted in the first pass must go before the
    // second.
    built.clear();
    enterTitle();
    runner.advance(1.0);
    const size_t before = trace.events.size();
    runner.tap(entry.point);
    // The second tap must not leave again: one scene is built and the icon banner is hidden once.
    runner.tap(entry.point);
    runner.advance(0.2);
    EXPECT_EQ(built, std::vector<SceneKind>{entry.kind});
    // The icon banner goes before the next scene is built.
    EXPECT_EQ(hostCalls(before), std::vector<std::string>{"hideAdIconBanner"});
    // The index was noted inside the builder, so an empty list from there on proves that the
    // hiding came first.
    EXPECT_TRUE(hostCalls(builtAtEvent).empty());

    runner.advance(0.5);
    const auto music = eventsSince(before, "bgm");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].fields["op"].asString(), "stop");
  }
}

TEST_F(TitleSceneTest, SettingsButtonOpensOnePanelOverTheTitle) {
  TitleScene* title = enterTitle();
  runner.advance(1.0);
  runner.tap({273, 131});
  // The second tap falls on the same point after the first has opened the panel, and must not add
  // another.
  runner.tap({273, 131});
  runner.advance(0.2);
  int panels = 0;
  for (const auto& child : title->getChildren()) {
    if (dynamic_cast<AlertSettingNode*>(child.get())) {
      ++panels;
      EXPECT_EQ(child->getLocalZOrder(), 99);
    }
  }
  EXPECT_EQ(panels, 1);
}

}  // namespace
