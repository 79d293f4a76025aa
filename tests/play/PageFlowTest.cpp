// The play scene's page flow: the opening, the dispatch and its read marks, choices, the quit
// alert, game over, the ending hand-off, late call-backs of a page left behind, and content
// faults: options that lead nowhere, places that are no picture key, pages without options.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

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

  // Writes start with its page 9 (a page without a routine) changed, enters start and draws
  // page 9; true once its text is drawn.
  bool drawStartPage9(PlayScene*& play, const std::function<void(PageDraft&)>& change) {
    std::vector<PageDraft> pages(13);
    change(pages[9]);
    writeStory("start", pages);
    play = enter(Situation::Start);
    runner.advance(5);
    marked = trace.events.size();
    return timeToText(play, "start", 9) >= 0;
  }
  // Warnings since page 9 was loaded that hold every one of `words`.
  size_t warningsWith(const std::vector<std::string>& words) {
    size_t count = 0;
    for (const auto& e : eventsSince(marked, "warn")) {
      const std::string msg = e.fields["msg"].asString();
      bool all = true;
      for (const std::string& word : words)
        all = all && msg.find(word) != std::string::npos;
      count += all;
    }
    return count;
  }
  bool closeLeadsAway(PlayScene* play) {
    UIButtonOption* close = option(play, "close");
    return close->isVisible() && close->isEnable();
  }

  RecordingHost* host = nullptr;
  size_t marked = 0;
};

// A file outside the story folder that a page could name, removed again with the case.
class OutsideFile {
 public:
  explicit OutsideFile(const std::filesystem::path& storyFolder)
      : path_(storyFolder.parent_path() /
              ("pathfork-outside-" + std::to_string(::getpid()) + ".plist")) {
    std::ofstream(path_) << toXmlPropertyList(Value(ValueArray{Value(
        ValueDict{{"text", Value("outside")}, {"status", Value(0)}, {"place", Value("home")}})}));
  }
  ~OutsideFile() { std::filesystem::remove(path_); }
  OutsideFile(const OutsideFile&) = delete;
  OutsideFile& operator=(const OutsideFile&) = delete;
  // The situation name that reaches it: "../pathfork-outside-N" or the absolute path.
  std::string relativeName() const { return "../" + path_.stem().string(); }
  std::string absoluteName() const { return (path_.parent_path() / path_.stem()).string(); }

 private:
  std::filesystem::path path_;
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

// An option whose target is no page of the story is shut: shown dimmed, deaf to taps, with one
// warning naming file, page and key. The page goes on: its text, the other option and the
// close button work, and nothing outside the story folder is read or marked as read.
TEST_F(PageFlowTest, AnOptionThatLeadsNowhereIsShutAndTheOtherStillLeadsOn) {
  const OutsideFile outside(folder);
  struct Row {
    const char* what;
    int option;  // the broken one
    std::string place;
    int next;
    std::vector<std::string> words;
  };
  const std::vector<Row> rows = {
      {"a path up out of the story",
       0,
       outside.relativeName(),
       0,
       {"\"option_place_0\"", outside.relativeName()}},
      {"an absolute path",
       1,
       outside.absoluteName(),
       0,
       {"\"option_place_1\"", outside.absoluteName()}},
      {"no situation", 0, "mars", 0, {"\"option_place_0\"", "\"mars\""}},
      {"a page far past the file",
       1,
       "start",
       1000,
       {"\"option_next_1\"", "page 1000", "start.plist", "13 pages"}},
      {"a page before the file", 0, "start", -1, {"\"option_next_0\"", "page -1"}},
      {"a situation without a file",
       0,
       "shinjuku",
       0,
       {"\"option_next_0\"", "shinjuku.plist", "0 pages"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    PlayScene* play = nullptr;
    ASSERT_TRUE(drawStartPage9(play, [&](PageDraft& page) {
      (row.option == 0 ? page.place0 : page.place1) = row.place;
      (row.option == 0 ? page.next0 : page.next1) = row.next;
      // The other option leads on to page 10.
      (row.option == 0 ? page.place1 : page.place0) = "start";
      (row.option == 0 ? page.next1 : page.next0) = 10;
    }));
    std::vector<std::string> words = row.words;
    words.insert(words.begin(), {"start.plist", "page 9"});
    EXPECT_EQ(warningsWith(words), 1u);
    EXPECT_EQ(warningsWith({"option_"}), 1u) << "one warning, for the broken option alone";

    UIButtonOption* shut = option(play, row.option == 0 ? "option_A" : "option_B");
    UIButtonOption* open = option(play, row.option == 0 ? "option_B" : "option_A");
    EXPECT_TRUE(shut->isVisible());
    EXPECT_FALSE(shut->isEnable());
    EXPECT_LT(shut->getMenuItem()->getOpacity(), 255) << "a shut option looks shut";
    EXPECT_TRUE(open->isEnable());
    EXPECT_EQ(open->getMenuItem()->getOpacity(), 255);
    EXPECT_TRUE(closeLeadsAway(play));

    const size_t beforeTap = trace.events.size();
    runner.tap(shut->convertToWorldSpace(Vec2()));
    runner.advance(1.0);
    EXPECT_TRUE(eventsSince(beforeTap, "page").empty()) << "the shut option leads nowhere";
    // start itself was read: only the marks a choice would have added must be missing.
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getBoolForKey("read_" + row.place, false), row.place == "start");
    EXPECT_FALSE(store->getBoolForKey("read_" + row.place + "_" + std::to_string(row.next), false));

    runner.tap(open->convertToWorldSpace(Vec2()));
    ASSERT_TRUE(runner.advanceUntil([&] { return !eventsSince(beforeTap, "page").empty(); }, 1));
    EXPECT_EQ(eventsSince(beforeTap, "page")[0].fields["page"].asInt(), 10);
  }
}

// The place becomes the scene picture's name: one that is no plain key gets no picture (as a
// missing picture would) and one warning, and the page goes on.
TEST_F(PageFlowTest, APlaceThatIsNoPictureKeyLeavesTheStageWithoutAPicture) {
  const OutsideFile outside(folder);
  struct Row {
    std::string place;
    std::string picture;
  };
  const std::vector<Row> rows = {
      {"home", "play_bg_home.png"}, {"../home", ""}, {"../../../../etc/passwd", ""},
      {outside.absoluteName(), ""}, {"Home", ""},    {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.place);
    PlayScene* play = nullptr;
    ASSERT_TRUE(drawStartPage9(play, [&](PageDraft& page) { page.place = row.place; }));
    EXPECT_EQ(pictureOf(play->background()), row.picture);
    EXPECT_EQ(warningsWith({"start.plist", "page 9", "\"place\"", "\"" + row.place + "\""}),
              row.picture.empty() ? 1u : 0u);
    EXPECT_EQ(eventsSince(marked, "warn").size(), row.picture.empty() ? 1u : 0u);
    EXPECT_TRUE(option(play, "option_A")->isEnable()) << "the page goes on";
  }
}

// A page that shows no options says why, and the close button always leads away from it.
TEST_F(PageFlowTest, APageWithoutOptionsSaysWhyAndKeepsTheCloseButton) {
  struct Row {
    const char* what;
    std::function<void(PageDraft&)> change;
    int page;  // the page drawn
    std::vector<std::string> words;
    bool optionsShown;
  };
  const std::vector<Row> rows = {
      {"status 2 without a routine",
       [](PageDraft& p) { p.status = 2; },
       9,
       {"start.plist", "page 9", "\"status\" is 2", "no routine"},
       false},
      {"status 3 without a routine",
       [](PageDraft& p) { p.status = 3; },
       9,
       {"start.plist", "page 9", "\"status\" is 3"},
       false},
      {"status -1 without a routine",
       [](PageDraft& p) { p.status = -1; },
       9,
       {"start.plist", "page 9", "\"status\" is -1"},
       false},
      {"a page past the file", [](PageDraft&) {}, 1000, {"start.plist", "no page 1000"}, false},
      {"both options shut",
       [](PageDraft& p) {
         p.place0 = "mars";
         p.place1 = "start";
         p.next1 = 99999;
       },
       9,
       {"start.plist", "page 9", "option_"},
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<PageDraft> pages(13);
    row.change(pages[9]);
    writeStory("start", pages);
    PlayScene* play = enter(Situation::Start);
    runner.advance(5);
    marked = trace.events.size();
    ASSERT_GE(timeToText(play, "start", row.page), 0);
    runner.advance(1.0);
    EXPECT_GE(warningsWith(row.words), 1u);
    EXPECT_EQ(eventsSince(marked, "warn").size(), row.optionsShown ? 2u : 1u);
    EXPECT_EQ(option(play, "option_A")->isVisible(), row.optionsShown);
    EXPECT_FALSE(option(play, "option_A")->isEnable() && option(play, "option_A")->isVisible());
    EXPECT_FALSE(option(play, "option_B")->isEnable() && option(play, "option_B")->isVisible());
    EXPECT_TRUE(closeLeadsAway(play));
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("read_start_1000", false))
        << "no read mark for a page that is not there";
  }
}

}  // namespace
}  // namespace playtest
