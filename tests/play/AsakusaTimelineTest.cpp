// asakusa's pages on the virtual clock: when each shows its text, when its picture changes,
// the figures it leaves for later pages, the endless tremble and chase, and what a page does
// when the figure it acts on is not there.

#include <algorithm>

#include "tests/play/TimelineFixture.h"

namespace playtest {
namespace {

using engine::testing::kFrame;
// Half a frame either way: a time that is one whole frame off already fails.
constexpr double kSameFrame = kFrame / 2;

// Every fresh stage starts after the opening, with the gentleman beside the hero.
class AsakusaTimelineTest : public TimelineStage<Situation::Asakusa, 16> {
 protected:
  // A place of its own for every page, so that each redraw shows.
  void adjust(std::vector<PageDraft>& pages) override {
    // The place becomes part of the background's file name, so page 3 shows play_bg_a3.png and a
    // test can tell from the picture which page was drawn.
    for (size_t i = 0; i < pages.size(); ++i)
      pages[i].place = "a" + std::to_string(i);
  }

  // Looks at direct children only. That lets a test tell a picture on the scene itself from one
  // inside the item node.
  static int countPictures(Node* parent, const std::string& picture) {
    const auto& children = parent->getChildren();
    return static_cast<int>(std::count_if(children.begin(), children.end(), [&](const auto& c) {
      return pictureOf(c.get()) == picture;
    }));
  }

  static constexpr float W = 320, H = 568;
};

// Page 2 sets its text once the figure beside the hero has sunk, and again as he is back.
TEST_F(AsakusaTimelineTest, StagedPagesShowTheirTextWhenTheirStagingSays) {
  // Each row gives the pages played beforehand, the page under test and the seconds at which its
  // text is set. Pages 6 and 7 need the offering box that page 4 leaves, and page 9 the tourist
  // from page 8, so those are played first.
  expectTimelines({
      {{}, 1, {0.6}},
      {{}, 2, {1.3, 1.6}},
      {{}, 3, {0.5}},
      {{}, 4, {2.1}},
      {{}, 5, {2.4}},
      {{4}, 6, {2.7}},
      {{4}, 7, {2.1}},
      {{}, 8, {1.9}},
      {{8}, 9, {1.5}},
      {{}, 10, {0.0}},
      {{}, 11, {0.2}},
      {{}, 12, {0.5}},
      {{1}, 12, {0.5}},
      {{}, 13, {1.6}},
      {{}, 14, {0.0}},
      {{}, 15, {0.2}},
  });
}

TEST_F(AsakusaTimelineTest, ScenesChangeOnlyOnceTheHeroHasWalkedOff) {
  // On these pages the hero leaves first, so the old picture has to stay up until he is gone.
  const std::vector<int> walkOff = {2, 4, 8, 13};
  for (int page = 1; page <= 15; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    PlayScene* play = freshStage();
    const std::string own = "play_bg_a" + std::to_string(page) + ".png";
    const bool away = std::find(walkOff.begin(), walkOff.end(), page) != walkOff.end();
    // Remembers how many events there were, so that those from setting up the stage are not taken
    // for this page's.
    const size_t before = trace.events.size();
    play->setQuiz("asakusa", page);
    play->drawSituation();
    // The page list's flag (which the trace reports) is the one the routine returns.
    EXPECT_EQ(eventsSince(before, "page").at(0).fields["redraw"].asBool(), !away);
    EXPECT_EQ(pictureOf(play->background()), away ? "play_bg_a0.png" : own);
    // Stops one frame short of the first second, then steps two frames across it. This pins the
    // change to that moment without depending on which side of it rounding puts a frame.
    runner.advance(1.0 - kFrame);
    EXPECT_EQ(pictureOf(play->background()), away ? "play_bg_a0.png" : own);
    runner.stepFrames(2);
    EXPECT_EQ(pictureOf(play->background()), own);
  }
}

TEST_F(AsakusaTimelineTest, FiguresAreLeftWhereLaterPagesLookForThem) {
  const struct {
    int page;
    const char* picture;
    Vec2 at;
    float scale;
  } rows[] = {{1, "item_gaikokujin.png", Vec2(W / 2 - 80, H / 2 + 80), 0.8f},
              {4, "item_osaisen.png", Vec2(W / 2 - 70, H / 2 + 40), 1.0f},
              {8, "item_gaikokujin.png", Vec2(W / 2 - 80, H / 2 + 80), 0.8f}};
  // With a stage of 320 by 568 the tourist stands at (80, 364) and the box at (90, 324). Later
  // pages fetch the figure by its tag, so both tag and place matter.
  for (const auto& row : rows) {
    SCOPED_TRACE("page " + std::to_string(row.page));
    PlayScene* play = freshStage({row.page});
    ASSERT_EQ(play->items()->getChildren().size(), 1u) << "only one figure at a time";
    Node* figure = play->items()->getChildByTag(PlayScene::kPropTag);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(pictureOf(figure), row.picture);
    EXPECT_EQ(figure->getPosition(), row.at);
    EXPECT_FLOAT_EQ(figure->getScaleX(), row.scale);
  }
}

TEST_F(AsakusaTimelineTest, OfferingBoxBlowsUpOrWalksOffWithTheCard) {
  PlayScene* coin = freshStage({4, 6});
  EXPECT_EQ(coin->items()->getChildren().size(), 4u) << "box, coin, hand and bomb stay";
  Node* bomb = nullptr;
  for (const auto& child : coin->items()->getChildren()) {
    if (pictureOf(child.get()) == "item_bomb_0.png") bomb = child.get();
    // The coin is hidden and not removed, which is why it still counts among the four children.
    if (pictureOf(child.get()) == "item_coin.png") {
      EXPECT_FALSE(child->isVisible());
    }
  }
  ASSERT_NE(bomb, nullptr);
  EXPECT_TRUE(bomb->isVisible());
  EXPECT_FLOAT_EQ(bomb->getScaleX(), 20);
  EXPECT_EQ(bomb->getPosition(), Vec2(W / 2 - 80, H / 2 + 40 + 30));
  EXPECT_FLOAT_EQ(coin->hero()->getRotation(), 90);

  PlayScene* card = freshStage({4});
  // Plays the page up to its text and returns the time that took; a negative result means the text
  // did not come.
  ASSERT_GE(timeToText(card, "asakusa", 7), 0);
  EXPECT_TRUE(card->items()->getChildren().empty()) << "cleared as the text comes";
  EXPECT_EQ(pictureOf(card->background()), "play_bg_a7.png");
}

// The lowest and highest of a coordinate over a second, frame by frame.
template <typename Read>
std::pair<float, float> rangeOverASecond(HeadlessRunner& runner, Read read) {
  // The value before the first step counts too, so the range covers 61 samples.
  float low = read(), high = low;
  for (int i = 0; i < 60; ++i) {
    runner.stepFrames(1);
    low = std::min(low, read());
    high = std::max(high, read());
  }
  return {low, high};
}

TEST_F(AsakusaTimelineTest, TouristTremblesUntilTheItemNodeGoes) {
  PlayScene* play = freshStage({1});
  // Holds a reference of its own, because page 13 empties the item node and the tourist is still
  // examined after that.
  RefPtr<Node> tourist(play->items()->getChildByTag(PlayScene::kPropTag));
  ASSERT_NE(tourist.get(), nullptr);
  ASSERT_GE(timeToText(play, "asakusa", 3), 0);
  // A long wait shows that the tremble repeats without end and does not drift: after 20 seconds it
  // must still swing between 364 and 369.
  runner.advance(20);
  const auto [low, high] = rangeOverASecond(runner, [&] { return tourist->getPositionY(); });
  EXPECT_NEAR(low, H / 2 + 80, 1);
  EXPECT_NEAR(high, H / 2 + 85, 1);
  ASSERT_GE(timeToText(play, "asakusa", 13), 0);
  // Leaving the tree has to stop the endless action; the reference held here keeps the node alive
  // but must not keep it moving.
  EXPECT_EQ(tourist->getNumberOfRunningActions(), 0u);
}

TEST_F(AsakusaTimelineTest, ChaseGoesRoundAndRoundWithTheHeroTurned) {
  PlayScene* play = freshStage({8, 9});
  RefPtr<Node> tourist(play->items()->getChildByTag(PlayScene::kPropTag));
  ASSERT_NE(tourist.get(), nullptr);
  runner.advance(20);
  // Laps of 1.8 s: within two of them each runner crosses the whole stage.
  auto lapsOf = [&](Node* runnerNode) {
    // The two seconds are read one after the other, so together they cover 2.0 s without a gap and
    // hold a whole lap of 1.8 s wherever in it the reading starts.
    const auto first = rangeOverASecond(runner, [&] { return runnerNode->getPositionX(); });
    const auto second = rangeOverASecond(runner, [&] { return runnerNode->getPositionX(); });
    return std::make_pair(std::min(first.first, second.first),
                          std::max(first.second, second.second));
  };
  const auto [touristFrom, touristTo] = lapsOf(tourist.get());
  // The tourist's lap runs from -130 to 350 and the hero's from -120 to 440. One unit of tolerance
  // is allowed because a sampled frame need not fall exactly on the turning point.
  EXPECT_NEAR(touristFrom, -80 - 50, 1);
  EXPECT_NEAR(touristTo, W + 80 - 50, 1);
  EXPECT_FLOAT_EQ(tourist->getPositionY(), H / 2 + 80);
  const auto [heroFrom, heroTo] = lapsOf(play->hero());
  EXPECT_NEAR(heroFrom, -120, 1);
  EXPECT_NEAR(heroTo, W + 120, 1);
  EXPECT_FLOAT_EQ(play->hero()->getScaleX(), -1);

  ASSERT_GE(timeToText(play, "asakusa", 13), 0);
  EXPECT_EQ(tourist->getNumberOfRunningActions(), 0u) << "the tourist went with the item node";
  EXPECT_FLOAT_EQ(play->hero()->getScaleX(), -1) << "the hero stays turned and running";
}

TEST_F(AsakusaTimelineTest, WhatLandsOnTheSceneOutlastsTheItemNode) {
  PlayScene* play = freshStage({15});
  EXPECT_EQ(play->items()->getLocalZOrder(), 3) << "the fly is drawn in front of the hero";
  EXPECT_EQ(countPictures(play->items(), "item_fly.png"), 1);
  // The blood is a child of the scene and the fly a child of the item node, so clearing the items
  // takes only the fly.
  EXPECT_EQ(countPictures(play, "item_chi.png"), 1);
  ASSERT_GE(timeToText(play, "asakusa", 11), 0);
  ASSERT_GE(timeToText(play, "asakusa", 13), 0);
  EXPECT_TRUE(play->items()->getChildren().empty());
  // Two marks now: the one from page 15 has survived, and the pages played since have added
  // another.
  EXPECT_EQ(countPictures(play, "item_chi.png"), 2);
}

TEST_F(AsakusaTimelineTest, PagesMissingTheirFigureReportItAndShowTheTextAnyway) {
  const struct {
    int page;
    // When the text comes without the figure. Steps that need it drop out, so page 6 takes 1.3 s
    // and not 2.7, while page 9 keeps its 1.5.
    double textAt;
  } rows[] = {{1, 0.3}, {2, 1.6}, {3, 0.0}, {6, 1.3}, {7, 1.3}, {9, 1.5}, {12, 0.0}};
  for (const auto& row : rows) {
    SCOPED_TRACE("page " + std::to_string(row.page));
    PlayScene* play = freshStage({13});  // a new place, nobody beside the hero
    const size_t before = trace.events.size();
    EXPECT_NEAR(timeToText(play, "asakusa", row.page), row.textAt, kSameFrame);
    // Runs on for a second so that a repeated text or a second warning would still be counted.
    // With the figure present, page 2 sets its text twice; here once is right.
    runner.advance(1);
    EXPECT_EQ(eventsSince(before, "quiz").size(), 1u);
    const auto warnings = eventsSince(before, "warn");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].fields["msg"].asString().find("asakusa page " + std::to_string(row.page)),
              std::string::npos);
  }
}

TEST_F(AsakusaTimelineTest, WithoutAFigureThePageStillPlaysTheRest) {
  // Page 13 leaves nobody beside the hero, so page 1 has no figure to act on, but it must still
  // bring in the new tourist.
  PlayScene* greeted = freshStage({13});
  ASSERT_GE(timeToText(greeted, "asakusa", 1), 0);
  Node* tourist = greeted->items()->getChildByTag(PlayScene::kPropTag);
  ASSERT_NE(tourist, nullptr);
  EXPECT_EQ(pictureOf(tourist), "item_gaikokujin.png");

  PlayScene* struck = freshStage({13});
  ASSERT_GE(timeToText(struck, "asakusa", 3), 0);
  // Without a figure the text of page 3 comes at once, before the hero has fallen, so the fall
  // needs this extra time.
  runner.advance(0.5);
  EXPECT_FLOAT_EQ(struck->hero()->getRotation(), 90);
  EXPECT_EQ(pictureOf(struck->hero()), "chara_3.png");
}

}  // namespace
}  // namespace playtest
