// daikanyama's pages on the virtual clock: when each shows its text, the signs it leaves for
// later pages, what happens when they are missing, and the two endings.

#include "tests/play/TimelineFixture.h"

namespace playtest {
namespace {

using engine::testing::kFrame;
// Tolerance for times on the clock; anything a full frame early or late is outside it.
constexpr double kSameFrame = kFrame / 2;

class DaikanyamaTimelineTest : public TimelineStage<Situation::Daikanyama, 20> {
 protected:
  // All pages share one place, unlike a stage where each has its own, so these tests look at
  // signs, text and endings and not at changes of scene.
  void adjust(std::vector<PageDraft>& pages) override {
    for (auto& page : pages)
      page.place = "daikanyama";
    // The index is the page number, so the stage's 20 pages must reach at least to 18.
    pages[14].status = 2;  // the endings: text alone, no options
    pages[18].status = 2;
  }

  static constexpr float W = 320, H = 568;
};

// Pages 2 and 10 raise two signs and set their text again, unchanged, as each one arrives.
TEST_F(DaikanyamaTimelineTest, StagedPagesShowTheirTextWhenTheirStagingSays) {
  // Each row lists the pages played first, the page and the times its text is set. The two 0.6
  // entries are separate settings: both signs arrive in the same frame and each sets the text.
  // Page 14 is absent because it ends without showing any; EndingsComeAtTheirTime covers it.
  expectTimelines({
      {{}, 1, {1.8}},
      {{}, 2, {0.3, 0.6, 0.6}},
      {{2}, 3, {1.6}},
      {{}, 4, {1.6}},
      {{}, 5, {1.8}},
      {{}, 6, {1.6}},
      {{}, 7, {0.0}},
      {{}, 8, {0.5}},
      {{}, 9, {1.8}},
      {{}, 10, {0.3, 0.6, 0.6}},
      {{10}, 11, {1.6}},
      {{}, 12, {1.6}},
      {{}, 13, {1.8}},
      {{}, 15, {1.8}},
      {{2}, 16, {0.9}},
      {{10}, 17, {0.3}},
      {{}, 18, {1.5}},
      {{}, 19, {1.8}},
  });
}

TEST_F(DaikanyamaTimelineTest, SignsRiseBesideTheHeroForTheNextPages) {
  const struct {
    int page;
    const char* left;
    const char* right;
    float y;
  } rises[] = {{2, "item_shop_a.png", "item_shop_b.png", H / 2 + 100},
               {10, "item_jimusho_a.png", "item_jimusho_b.png", H / 2 + 90}};
  for (const auto& rise : rises) {
    SCOPED_TRACE("page " + std::to_string(rise.page));
    PlayScene* play = freshStage({rise.page});
    // The two signs carry different tags, so a later page can sink one and leave the other
    // standing.
    Node* left = play->items()->getChildByTag(PlayScene::kPropTag);
    Node* right = play->items()->getChildByTag(PlayScene::kSecondPropTag);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(pictureOf(left), rise.left);
    EXPECT_EQ(pictureOf(right), rise.right);
    // Left and right mirror each other around the middle at 160, at x 60 and 260. The shops rise
    // to y 384, the agencies to 374.
    EXPECT_EQ(left->getPosition(), Vec2(W / 2 - 100, rise.y));
    EXPECT_EQ(right->getPosition(), Vec2(W / 2 + 100, rise.y));
    EXPECT_FLOAT_EQ(left->getScaleX(), 0.8f);
    EXPECT_EQ(play->hero()->getPosition(), Vec2(W / 2, H / 2 + 80)) << "he waits in the middle";
  }
}

TEST_F(DaikanyamaTimelineTest, TheRightAgencySinksAloneAsTheHeroStepsBack) {
  PlayScene* play = freshStage({10});
  ASSERT_GE(timeToText(play, "daikanyama", 17), 0);
  // The text comes at 0.3 s, while things are still moving, so the positions are read only once
  // the moves are over.
  runner.advance(0.5);
  EXPECT_EQ(play->items()->getChildByTag(PlayScene::kPropTag)->getPositionY(), H / 2 + 90);
  // The right sign ends at y 184, 190 below where it stood, while the left one has not moved from
  // 374. The hero goes from x 160 to 240.
  EXPECT_EQ(play->items()->getChildByTag(PlayScene::kSecondPropTag)->getPositionY(), H / 2 - 100);
  EXPECT_EQ(play->hero()->getPosition(), Vec2(W / 2 + 80, H / 2 + 80));
}

TEST_F(DaikanyamaTimelineTest, PagesThatSinkMissingSignsLeaveThemOutQuietlyAndGoOnUnchanged) {
  // The story reaches these pages after another page has cleared the signs (16 -> 11), so a
  // missing sign is no fault: it is left out, as every sink does, with no warning.
  const struct {
    int page;
    double textAt;
  } rows[] = {{11, 1.6}, {16, 0.9}, {17, 0.3}};
  for (const auto& row : rows) {
    SCOPED_TRACE("page " + std::to_string(row.page));
    PlayScene* play = freshStage();
    const size_t before = trace.events.size();
    EXPECT_NEAR(timeToText(play, "daikanyama", row.page), row.textAt, kSameFrame);
    EXPECT_TRUE(eventsSince(before, "warn").empty());
  }
}

TEST_F(DaikanyamaTimelineTest, ShopReachedBackFromTheBasinPageHasNoSignsToSinkAndSaysNothing) {
  // Page 2 raises the signs and page 16 clears them, so page 3 finds none although the story has
  // shown them before.
  PlayScene* play = freshStage({2, 16});
  const size_t before = trace.events.size();
  EXPECT_NEAR(timeToText(play, "daikanyama", 3), 1.6, kSameFrame);
  EXPECT_TRUE(eventsSince(before, "warn").empty());
}

TEST_F(DaikanyamaTimelineTest, BloodOfTheTongsStaysOnTheSceneAfterTheNextRefresh) {
  PlayScene* play = freshStage({15});
  auto bloodOnScene = [&] {
    int marks = 0;
    // Adds one for each direct child of the scene that has both the blood picture and z-order 3.
    // Blood inside the item node would not count.
    for (const auto& child : play->getChildren())
      marks += pictureOf(child.get()) == "item_chi.png" && child->getLocalZOrder() == 3;
    return marks;
  };
  EXPECT_EQ(bloodOnScene(), 1);
  EXPECT_EQ(pictureOf(play->items()->getChildren().front().get()), "item_tongu.png");
  ASSERT_GE(timeToText(play, "daikanyama", 6), 0);  // refreshes the item node
  EXPECT_EQ(bloodOnScene(), 1);
  EXPECT_TRUE(play->items()->getChildren().empty());
}

TEST_F(DaikanyamaTimelineTest, EndingsComeAtTheirTime) {
  const struct {
    int page;
    double endingAt;
    int ending;
    // Page 14 goes to its ending with no text at all, while page 18 shows its text at the same 1.5
    // s at which the ending is reported.
    bool textShown;
  } rows[] = {{14, 1.0, 1, false}, {18, 1.5, 2, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE("page " + std::to_string(row.page));
    PlayScene* play = freshStage();
    const size_t before = trace.events.size();
    const double start = runner.now();
    play->setQuiz("daikanyama", row.page);
    play->drawSituation();
    ASSERT_TRUE(runner.advanceUntil([&] { return !eventsSince(before, "ending").empty(); }, 5));
    EXPECT_NEAR(runner.now() - start, row.endingAt, kSameFrame);
    EXPECT_EQ(eventsSince(before, "ending")[0].fields["ending"].asInt(), row.ending);
    // The extra wait would catch a text that arrives late on page 14, or a second one on page 18.
    runner.advance(2);  // the ending scene takes over only after 3.5 s
    EXPECT_EQ(eventsSince(before, "quiz").size(), row.textShown ? 1u : 0u);
  }
}

TEST_F(DaikanyamaTimelineTest, ThePlaneFliesOffShrinkingUnderTheFade) {
  PlayScene* play = freshStage();
  play->setQuiz("daikanyama", 14);
  play->drawSituation();
  // The plane is not there from the start, so the clock runs until the item node gets its first
  // child and stops on that frame.
  ASSERT_TRUE(runner.advanceUntil([&] { return !play->items()->getChildren().empty(); }, 2));
  ASSERT_EQ(play->items()->getChildren().size(), 1u);
  Node* plane = play->items()->getChildren().front().get();
  EXPECT_EQ(pictureOf(plane), "item_plane.png");
  // The plane may already have moved for a frame when it is first seen, hence a tolerance of 1.5
  // around x 280.
  EXPECT_NEAR(plane->getPositionX(), W - 40, 1.5) << "its right edge on the stage's";
  runner.advance(3);
  // The flight ends at (60, 464), reached exactly because a finished move sets its target
  // position.
  EXPECT_EQ(plane->getPosition(), Vec2(60, H / 2 + 180));
  EXPECT_FLOAT_EQ(plane->getScaleX(), 0.4f);
}

}  // namespace
}  // namespace playtest
