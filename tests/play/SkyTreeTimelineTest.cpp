// sky_tree's pages on the virtual clock: when each shows its text, when its picture changes,
// the figures and signs it leaves for later pages, the demon king's tremble and retreat, the
// two endings, the way home to start, and what a page does when its figure is not there.

#include <algorithm>

#include "engine/platform/store/UserDefault.h"
#include "tests/play/TimelineFixture.h"

namespace playtest {
namespace {

using engine::testing::kFrame;
// Plays each sky_tree page on a new scene and checks it through the trace and the node tree.
// freshStage takes the pages to play first, which leave the figures that the page under test finds
// by tag. The trace gives the moments: a page event at the dispatch, a quiz event for the text, an
// ending event when an ending begins and a warn event for a missing figure. A mark taken before
// the dispatch separates these from what the preparation logged. Directly compared times must
// agree within half a frame.
constexpr double kSameFrame = kFrame / 2;

// Every fresh stage starts after the opening, with the zombie beside the hero.
class SkyTreeTimelineTest : public TimelineStage<Situation::SkyTree, 21> {
 protected:
  // A place of its own for every page, so that each redraw shows.
  void adjust(std::vector<PageDraft>& pages) override {
    for (size_t i = 0; i < pages.size(); ++i)
      pages[i].place = "s" + std::to_string(i);
    pages[6].status = 2;  // the endings and the flash home: text alone
    pages[19].status = 2;
    pages[20].status = 2;
  }

  void SetUp() override {
    TimelineStage::SetUp();
    // Page 20 goes on to page 0 of start, so that story has to exist too.
    writeSimpleStory("start", 13, "home");
  }

  // Dispatches a page and returns when its ending began, or -1.
  double timeToEnding(PlayScene* play, int page, size_t since) {
    const double start = runner.now();
    play->setQuiz("sky_tree", page);
    play->drawSituation();
    // An ending that begins within the dispatch gives 0.0, as for page 6. After three seconds
    // without one the result is -1, which fails the callers' comparison.
    if (!runner.advanceUntil([&] { return !eventsSince(since, "ending").empty(); }, 3)) return -1;
    return runner.now() - start;
  }

  static constexpr float W = 320, H = 568;
};

// Page 10 sets its text as the lifts' signs start rising, and again as each arrives.
TEST_F(SkyTreeTimelineTest, StagedPagesShowTheirTextWhenTheirStagingSays) {
  // The first braces hold the pages played beforehand. Page 7 needs the figure left by page 5 to
  // reach 1.4; the test of missing figures expects 0.0 without it. The three times of page 10 are
  // the signs starting at 1.6 and both arriving 0.4 s later.
  expectTimelines({
      {{}, 1, {0.0}},
      {{}, 2, {0.2}},
      {{}, 3, {0.5}},
      {{}, 4, {1.9}},
      {{}, 5, {0.5}},
      {{5}, 7, {1.4}},
      {{}, 8, {0.0}},
      {{}, 9, {1.8}},
      {{}, 10, {1.6, 2.0, 2.0}},
      {{}, 11, {0.2}},
      {{10}, 12, {1.6}},
      {{}, 13, {0.3}},
      {{}, 14, {1.0}},
      {{14}, 15, {0.2}},
      {{14}, 16, {0.0}},
      {{14, 16}, 17, {0.0}},
      {{}, 18, {0.3}},
  });
}

TEST_F(SkyTreeTimelineTest, ScenesChangeOnlyOnceTheHeroHasWalkedOff) {
  // The three loops together cover pages 1 to 20: those that change their picture after a second,
  // those that keep it at the dispatch, and those that are redrawn at once.
  for (int page : {4, 10, 12}) {
    SCOPED_TRACE("page " + std::to_string(page));
    PlayScene* play = freshStage();
    const std::string own = "play_bg_s" + std::to_string(page) + ".png";
    const size_t before = trace.events.size();
    play->setQuiz("sky_tree", page);
    play->drawSituation();
    EXPECT_FALSE(eventsSince(before, "page").at(0).fields["redraw"].asBool());
    // One frame short of the second the old picture must still be there. The two frames that
    // follow pass the one-second point, so the check does not hang on which frame the change falls
    // in.
    runner.advance(1.0 - kFrame);
    EXPECT_EQ(pictureOf(play->background()), "play_bg_s0.png");
    runner.stepFrames(2);
    EXPECT_EQ(pictureOf(play->background()), own);
    EXPECT_EQ(pictureOf(play->hero()), "chara_6.png");
  }
  for (int page : {6, 19, 20}) {
    SCOPED_TRACE("page " + std::to_string(page));
    PlayScene* play = freshStage();
    const size_t before = trace.events.size();
    play->setQuiz("sky_tree", page);
    play->drawSituation();
    EXPECT_FALSE(eventsSince(before, "page").at(0).fields["redraw"].asBool());
    runner.stepFrames(1);
    // One frame shows only that the dispatch leaves the picture alone. Page 20 does change it
    // later, under the flash.
    EXPECT_EQ(pictureOf(play->background()), "play_bg_s0.png");
  }
  for (int page : {1, 2, 3, 5, 7, 8, 9, 11, 13, 14, 15, 16, 17, 18}) {
    SCOPED_TRACE("page " + std::to_string(page));
    PlayScene* play = freshStage();
    const size_t before = trace.events.size();
    play->setQuiz("sky_tree", page);
    play->drawSituation();
    EXPECT_TRUE(eventsSince(before, "page").at(0).fields["redraw"].asBool());
    // Read without moving the clock, so the new picture has to be set within drawSituation itself.
    EXPECT_EQ(pictureOf(play->background()), "play_bg_s" + std::to_string(page) + ".png");
  }
}

TEST_F(SkyTreeTimelineTest, FiguresAreLeftWhereLaterPagesLookForThem) {
  const float standX = W / 2 + 80;
  const struct {
    int page;
    int tag;
    const char* picture;
    Vec2 at;
    float scale;
  } rows[] = {
      {4, PlayScene::kPropTag, "item_bannin.png", Vec2(W / 2 - 70, H / 2 + 80), 1.0f},
      {5, PlayScene::kSecondPropTag, "item_ems.png", Vec2(standX - 100, H / 2 + 70), 0.7f},
      {10, PlayScene::kPropTag, "item_el_a.png", Vec2(W / 2 - 100, H / 2 + 150), 0.8f},
      {10, PlayScene::kSecondPropTag, "item_el_b.png", Vec2(W / 2 + 100, H / 2 + 150), 0.8f},
      {13, PlayScene::kPropTag, "item_wrestler_black.png", Vec2(standX, H / 2 + 50), 1.0f},
      {14, PlayScene::kPropTag, "item_boss.png", Vec2(W / 2 - 70, H / 2 + 80), 0.8f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("page " + std::to_string(row.page) + " tag " + std::to_string(row.tag));
    PlayScene* play = freshStage({row.page});
    Node* figure = play->items()->getChildByTag(row.tag);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(pictureOf(figure), row.picture);
    EXPECT_EQ(figure->getPosition(), row.at);
    EXPECT_FLOAT_EQ(figure->getScaleX(), row.scale);
    // Full opacity shows that no figure is left half faded in when the page is over.
    EXPECT_EQ(figure->getOpacity(), 255);
  }
  // With the opening's zombie still there the counts would be 2 and 3.
  EXPECT_EQ(freshStage({4})->items()->getChildren().size(), 1u) << "the zombie was cleared";
  EXPECT_EQ(freshStage({10})->items()->getChildren().size(), 2u) << "and so was the zombie here";
}

TEST_F(SkyTreeTimelineTest, DemonKingTremblesUntilHeBacksOffAndThenStaysPut) {
  PlayScene* play = freshStage({14, 16});
  // Holds a reference of its own, so the node can still be read after page 17 even if the scene
  // were to let go of it.
  RefPtr<Node> boss(play->items()->getChildByTag(PlayScene::kPropTag));
  ASSERT_NE(boss.get(), nullptr);
  // Twenty seconds on, the tremble must still be running between y 364 and 369, so it does not run
  // out by itself before page 17.
  runner.advance(20);
  const auto [low, high] = swayOverASecond(boss.get());
  EXPECT_NEAR(low, H / 2 + 80, 1);
  EXPECT_NEAR(high, H / 2 + 85, 1);

  ASSERT_GE(timeToText(play, "sky_tree", 17), 0);
  // The tremble may stop anywhere between 364 and 369, so the height is taken when the text comes
  // and compared five seconds later, not checked against a fixed number.
  const Vec2 stoppedAt = boss->getPosition();
  runner.advance(5);
  // From x 90 he backs off by 200 to -110, past the left edge, while the hero ends at 380, 60 past
  // the right one.
  EXPECT_NEAR(boss->getPositionX(), W / 2 - 70 - 200, 0.01);
  EXPECT_EQ(boss->getPosition().y, stoppedAt.y);
  EXPECT_EQ(boss->getNumberOfRunningActions(), 1u) << "the tremble ended; only the hold is left";
  EXPECT_EQ(play->hero()->getPosition(), Vec2(W + 60, H / 2 + 80));
}

TEST_F(SkyTreeTimelineTest, BeltMakesABodybuilderUnderTheEndingsFade) {
  // Page 5 is redrawn with its own picture, so finding s5 at the end proves that page 6 did not
  // replace it.
  PlayScene* play = freshStage({4, 5});
  const size_t before = trace.events.size();
  EXPECT_NEAR(timeToEnding(play, 6, before), 0.0, kSameFrame);
  const auto quizzes = eventsSince(before, "quiz");
  ASSERT_EQ(quizzes.size(), 1u);
  EXPECT_NEAR(quizzes[0].time, eventsSince(before, "ending")[0].time, kSameFrame);
  EXPECT_EQ(eventsSince(before, "ending")[0].fields["ending"].asInt(), 6);
  // The default is false, so a true result means the ending stored its flag.
  EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("cleared_6", false));
  EXPECT_EQ(pictureOf(play->hero()), "chara_25.png");
  EXPECT_EQ(pictureOf(play->background()), "play_bg_s5.png") << "page 6 keeps the picture";
}

TEST_F(SkyTreeTimelineTest, RockWinsWorldPeaceWithoutAWord) {
  PlayScene* play = freshStage({18});
  const size_t before = trace.events.size();
  EXPECT_NEAR(timeToEnding(play, 19, before), 0.2, kSameFrame);
  EXPECT_EQ(eventsSince(before, "ending")[0].fields["ending"].asInt(), 7);
  // Page 18 leaves two hands and page 19 adds two more without clearing the item node.
  EXPECT_EQ(play->items()->getChildren().size(), 4u) << "the first two hands stay under";
  const auto [low, high] = swayOverASecond(play->background());
  // The centre is 284, so the deck sways between y 394 and 399.
  EXPECT_NEAR(low, H / 2 + 110, 1);
  EXPECT_NEAR(high, H / 2 + 115, 1) << "the deck shakes under the fade";
  // A text that came after the ending would be caught as well, since the clock has moved on well
  // past it by now.
  runner.advance(1);
  EXPECT_TRUE(eventsSince(before, "quiz").empty());
}

TEST_F(SkyTreeTimelineTest, FlashOfWhiteTakesTheStoryHomeWithoutTheDispatch) {
  PlayScene* play = freshStage({14});
  // Counted before the flash, so that the same count at the end shows nothing was left on the
  // scene.
  const size_t layersBefore = play->getChildren().size();
  const size_t before = trace.events.size();
  const double start = runner.now();
  play->setQuiz("sky_tree", 20);
  play->drawSituation();
  // Just after the first second the stage is already changed: items cleared, hero at x 260,
  // picture s20. The text follows two seconds later, at 3.0.
  runner.advance(1.0 + kFrame);
  EXPECT_TRUE(play->items()->getChildren().empty());
  EXPECT_EQ(play->hero()->getPosition(), Vec2(W / 2 + 100, 0));
  EXPECT_EQ(pictureOf(play->background()), "play_bg_s20.png");
  ASSERT_TRUE(runner.advanceUntil([&] { return !eventsSince(before, "quiz").empty(); }, 3));
  EXPECT_NEAR(runner.now() - start, 3.0, kSameFrame);

  const auto quiz = eventsSince(before, "quiz")[0];
  EXPECT_EQ(quiz.fields["situation"].asString(), "start");
  EXPECT_EQ(quiz.fields["page"].asInt(), 0);
  // The one page event is that of sky_tree 20 itself. Page 0 of start arrives as a quiz event
  // only, so its read mark stays unset and the current situation remains SkyTree.
  EXPECT_EQ(eventsSince(before, "page").size(), 1u) << "start 0 is not dispatched";
  EXPECT_FALSE(app.getReadSituationPage("start", 0));
  EXPECT_EQ(app.currentSituation, Situation::SkyTree);
  EXPECT_EQ(play->hero()->getPosition(), Vec2(W / 2, 0));
  EXPECT_EQ(pictureOf(play->hero()), "chara_0.png");
  EXPECT_EQ(play->getChildren().size(), layersBefore) << "the white layer removed itself";
}

TEST_F(SkyTreeTimelineTest, PagesMissingTheirFigureReportItAndShowTheTextAnyway) {
  const struct {
    int page;
    double textAt;
    size_t warnings;
  } rows[] = {{2, 0.0, 1},  {3, 0.0, 1},  {4, 1.9, 1},  {7, 0.0, 1}, {10, 1.6, 1},
              {12, 1.6, 2}, {15, 0.0, 1}, {16, 0.0, 1}, {17, 0.0, 1}};
  // Pages 2, 3, 7 and 15 lose their wait: page 3 drops from 0.5 to 0.0. Pages 4, 10 and 12 keep
  // their usual 1.9, 1.6 and 1.6, and pages 16 and 17 have their text at 0.0 either way. Page 12
  // works with the two signs of page 10, hence two warnings.
  for (const auto& row : rows) {
    SCOPED_TRACE("page " + std::to_string(row.page));
    PlayScene* play = freshStage({18});  // only the untagged hands
    const size_t before = trace.events.size();
    EXPECT_NEAR(timeToText(play, "sky_tree", row.page), row.textAt, kSameFrame);
    const auto warnings = eventsSince(before, "warn");
    // Stops the row on a wrong count, so that reading the first warning below cannot go past the
    // end of an empty list.
    ASSERT_EQ(warnings.size(), row.warnings);
    EXPECT_NE(
        warnings[0].fields["msg"].asString().find("sky_tree page " + std::to_string(row.page)),
        std::string::npos);
  }
}

TEST_F(SkyTreeTimelineTest, WithoutAFigureThePageStillPlaysTheRest) {
  PlayScene* pushed = freshStage({18});
  ASSERT_GE(timeToText(pushed, "sky_tree", 3), 0);
  // Without the figure the text comes at 0.0, ahead of the hero's fall, which needs this half
  // second to end at 90 degrees.
  runner.advance(0.5);
  EXPECT_FLOAT_EQ(pushed->hero()->getRotation(), 90);
  EXPECT_EQ(pictureOf(pushed->hero()), "chara_8.png");

  PlayScene* backing = freshStage({18});
  ASSERT_GE(timeToText(backing, "sky_tree", 17), 0);
  runner.advance(0.5);
  // The same place as in the run with the demon king, so the hero's walk does not depend on him.
  EXPECT_EQ(backing->hero()->getPosition(), Vec2(W + 60, H / 2 + 80));

  PlayScene* lifts = freshStage({18});
  ASSERT_GE(timeToText(lifts, "sky_tree", 10), 0);
  // After page 18 no item carries a tag, so signs found here were put there by page 10 itself.
  EXPECT_NE(lifts->items()->getChildByTag(PlayScene::kPropTag), nullptr) << "the signs rise";
  EXPECT_NE(lifts->items()->getChildByTag(PlayScene::kSecondPropTag), nullptr);
}

}  // namespace
}  // namespace playtest
