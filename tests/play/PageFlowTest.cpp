// The play scene's page flow: the opening, the dispatch and its read marks, choices, the quit
// alert, game over, the ending hand-off, and late call-backs of a page left behind.

#include "engine/core/Menu.h"
#include "engine/platform/store/UserDefault.h"
#include "engine/runtime/Transition.h"
#include "native/CommonNative.h"
#include "native/Host.h"
#include "native/RecordingHost.h"
#include "tests/play/PlayTestFixture.h"

namespace playtest {
namespace {

using engine::testing::kFrame;
constexpr double kSameFrame = kFrame / 2;

class PageFlowTest : public PlayTest {
 protected:
  // The phone's host, with every service; a case about another host changes its features.
  void SetUp() override {
    PlayTest::SetUp();
    auto owned = std::make_unique<RecordingHost>();
    host = owned.get();
    CommonNative::setHost(std::move(owned));
    writeSimpleStory("start", 13, "home");
    writeSimpleStory("shibuya", 15, "shibuya");
    writeSimpleStory("tokyo", 11, "tokyo");
    writeSimpleStory("asakusa", 16, "asakusa");
  }
  void TearDown() override {
    PlayTest::TearDown();
    CommonNative::setHost(nullptr);
  }
  UIButtonOption* option(PlayScene* play, const char* name) {
    return static_cast<UIButtonOption*>(findNamed(play, name));
  }
  static Node* findNamed(Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren()) {
      if (Node* found = findNamed(child.get(), name)) return found;
    }
    return nullptr;
  }

  RecordingHost* host = nullptr;
};

TEST_F(PageFlowTest, OpeningOfStartShowsTheCardAtOnceThenThePage) {
  PlayScene* play = enter(Situation::Start);
  ASSERT_NE(play->getChildByTag(PlayScene::kTitleCardTag), nullptr);
  EXPECT_EQ(play->getChildByTag(PlayScene::kTitleCardTag)->getOpacity(), 255);
  ASSERT_TRUE(runner.advanceUntil([&] { return !trace.ofKind("title").empty(); }, 5));
  EXPECT_NEAR(runner.now(), 1.0, kSameFrame);
  EXPECT_EQ(trace.ofKind("title")[0].fields["text"].asString(), GameApp::getSituationTitle(0));
  ASSERT_TRUE(runner.advanceUntil([&] { return !trace.ofKind("quiz").empty(); }, 5));
  EXPECT_NEAR(runner.now(), 4.0, kSameFrame);
  EXPECT_EQ(trace.ofKind("quiz")[0].fields["page"].asInt(), 99);
  EXPECT_TRUE(option(play, "option_A")->isVisible());
  const auto buttons = trace.ofKind("button");
  ASSERT_FALSE(buttons.empty());
  const auto& shown = buttons.back();
  EXPECT_EQ(shown.fields["scene"].asString(), "PlayScene");
  EXPECT_EQ(shown.fields["name"].asString(), "option_B");
  EXPECT_TRUE(shown.fields["visible"].asBool());
  EXPECT_TRUE(shown.fields["enabled"].asBool());
}

TEST_F(PageFlowTest, DispatchWritesReadMarksFirstAndNeverPage99) {
  enter(Situation::Tokyo);
  UserDefault* store = UserDefault::getInstance();
  EXPECT_TRUE(store->getBoolForKey("read_tokyo", false));
  EXPECT_TRUE(store->getBoolForKey("read_tokyo_0", false));
  EXPECT_FALSE(store->getBoolForKey("read_tokyo_99", false));
  EXPECT_EQ(app.currentSituation, Situation::Tokyo);
  const auto pages = trace.ofKind("page");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].fields["routine"].asBool());
  // The marks come before the routine's first step.
  size_t markAt = 0, pageAt = 0;
  for (size_t i = 0; i < trace.events.size(); ++i) {
    if (trace.events[i].kind == "store" &&
        trace.events[i].fields["key"].asString() == "read_tokyo_0")
      markAt = i;
    if (trace.events[i].kind == "page") pageAt = i;
  }
  EXPECT_LT(markAt, pageAt);
}

TEST_F(PageFlowTest, EveryRoutineReturnsTheRedrawFlagOfItsRow) {
  PlayScene* play = enter(Situation::Start);
  runner.advance(5);
  for (const auto& row : PlayScene::routineTable()) {
    SCOPED_TRACE(std::string(row.situation) + " " + std::to_string(row.page));
    play->setQuiz(row.situation, row.page);
    EXPECT_EQ((play->*(row.routine))(), row.redraw);
    runner.advance(0.1);
  }
}

TEST_F(PageFlowTest, ChoosingLoadsTheNextPageTwoTenthsAfterTheTap) {
  PlayScene* play = enter(Situation::Start);
  runner.advance(5);  // the opening is drawn
  UIButtonOption* a = option(play, "option_A");
  const Vec2 at = a->convertToWorldSpace(Vec2());
  const size_t before = trace.events.size();
  const double tapped = runner.now();
  runner.tap(at);
  runner.advance(0.1);
  EXPECT_FALSE(a->isEnable()) << "both options are disabled as soon as the pulse ends";
  ASSERT_TRUE(runner.advanceUntil([&] { return !eventsSince(before, "page").empty(); }, 1));
  EXPECT_NEAR(runner.now() - tapped, 0.2, kSameFrame);
  EXPECT_EQ(eventsSince(before, "page")[0].fields["page"].asInt(), 1);
}

TEST_F(PageFlowTest, QuitAlertNoKeepsThePageAndYesGoesToTheTitle) {
  PlayScene* play = enter(Situation::Start);
  runner.advance(5);
  UIButtonOption* close = option(play, "close");
  runner.tap(close->convertToWorldSpace(Vec2()));
  runner.advance(0.7);  // the pulse, then the pop-up grows in
  play->onAlertClick(0, 1);
  runner.advance(1.0);
  EXPECT_EQ(director()->getRunningScene()->getChildren().front().get(), play);
  play->onAlertClick(0, 0);
  runner.advance(0.1);
  auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningScene());
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->getIncoming()->getName(), "TitleScene");
}

TEST_F(PageFlowTest, GameOverPageShowsItsTextThenHandsOverAfterTwoAndAHalfSeconds) {
  std::vector<PageDraft> pages(13);
  pages[9].status = 1;  // page 9 has no routine: drawn at once
  writeStory("start", pages);
  PlayScene* play = enter(Situation::Start);
  runner.advance(5);
  const size_t before = trace.events.size();
  play->setQuiz("start", 9);
  play->drawSituation();
  const double start = runner.now();
  ASSERT_EQ(eventsSince(before, "gameover").size(), 1u);
  EXPECT_FALSE(option(play, "option_A")->isVisible());
  EXPECT_FALSE(option(play, "close")->isVisible());
  bool sound = false;
  for (const auto& e : eventsSince(before, "se"))
    sound |= e.fields["file"].asString() == "gameover.ogg";
  EXPECT_TRUE(sound);
  ASSERT_TRUE(runner.advanceUntil([&] { return director()->isInTransition(); }, 5));
  EXPECT_NEAR(runner.now() - start, 2.5, kSameFrame);
  EXPECT_DOUBLE_EQ(static_cast<TransitionFade*>(director()->getRunningScene())->getDuration(), 1.0);
}

TEST_F(PageFlowTest, EndingIsClearedAtOnceAndTheEndingSceneFollowsAfterThreeAndAHalf) {
  PlayScene* play = enter(Situation::Shibuya);
  runner.advance(5);
  play->_showEnding(Ending::Heiwa);
  EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("cleared_7", false));
  const double start = runner.now();
  ASSERT_TRUE(runner.advanceUntil([&] { return director()->isInTransition(); }, 5));
  EXPECT_NEAR(runner.now() - start, 3.5, kSameFrame);
  EXPECT_EQ(app.currentEnding, Ending::Heiwa);
}

TEST_F(PageFlowTest, LateSecondClosingStepOfAPageNeverTouchesTheNextPage) {
  // shibuya 6 with a prop draws its text when the prop has sunk (1.3 s) and runs its closing
  // step again when the hero is back (1.6 s). A choice made in between must win.
  PlayScene* play = enter(Situation::Shibuya);
  runner.advance(5);
  ASSERT_GT(timeToText(play, "shibuya", 1), 0);  // leaves the lady (tag 99)
  ASSERT_NEAR(timeToText(play, "shibuya", 6), 1.3, kSameFrame);
  // The next page's own staging takes 0.5 s; the late step would come at 0.3 s.
  const size_t before = trace.events.size();
  EXPECT_NEAR(timeToText(play, "shibuya", 4), 0.5, kSameFrame);
  runner.advance(1.0);
  EXPECT_EQ(eventsSince(before, "quiz").size(), 1u) << "page 4 was drawn once, by itself";
  Node* items = nullptr;
  for (const auto& child : play->getChildren()) {
    if (child->getLocalZOrder() == 2 && !dynamic_cast<Sprite*>(child.get())) items = child.get();
  }
  ASSERT_NE(items, nullptr);
  EXPECT_NE(items->getChildByTag(PlayScene::kPropTag), nullptr) << "page 4's prop was kept";
}

TEST_F(PageFlowTest, PageThatNeedsAMissingPropReportsItAndShowsItsTextAtOnce) {
  PlayScene* play = enter(Situation::Start);
  runner.advance(5);
  const size_t before = trace.events.size();
  EXPECT_NEAR(timeToText(play, "start", 7), 0.0, kSameFrame);
  const auto warnings = eventsSince(before, "warn");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].fields["msg"].asString().find("start page 7"), std::string::npos);
}

TEST_F(PageFlowTest, ShortScreenHasNoHeaderAndNoBanner) {
  director()->setDesignResolutionSize(320, 480);
  PlayScene* play = enter(Situation::Start);
  int menus = 0;
  for (const auto& child : play->getChildren())
    menus += dynamic_cast<Menu*>(child.get()) != nullptr;
  EXPECT_EQ(menus, 0);
  for (const auto& child : play->getChildren()) {
    if (auto* sprite = dynamic_cast<Sprite*>(child.get())) {
      EXPECT_NE(sprite->getTexture() ? sprite->getTexture()->getName() : "", "play_header.png");
    }
  }
}

TEST_F(PageFlowTest, TheBannerOpensThePlatformPageOnlyOnAHostThatHasIt) {
  struct Row {
    bool platform;
    std::vector<std::string> calls;
  };
  const Row rows[] = {{true, {"trackEvent", "trackMbgad", "showPlatform"}}, {false, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.platform);
    HostFeatures features = HostFeatures::all();
    features.platformScreen = row.platform;
    host->setFeatures(features);
    PlayScene* play = enter(Situation::Start);
    runner.stepFrames(1);  // the scene of the row before leaves the stage
    EXPECT_EQ(findNamed(play, "banner_platform") != nullptr, row.platform);
    const size_t before = trace.events.size();
    runner.tap(Vec2(160, 25));
    runner.advance(0.2);
    std::vector<std::string> calls;
    for (const auto& event : eventsSince(before, "host"))
      calls.push_back(event.fields["method"].asString());
    EXPECT_EQ(calls, row.calls);
    EXPECT_EQ(eventsSince(before, "se").size(), row.platform ? 1u : 0u);
  }
}

}  // namespace
}  // namespace playtest
