// yokohama's pages on the virtual clock: when each shows its text, the props it leaves for
// later pages, the endless trembles, what happens when a prop is missing, and the two endings.

#include <algorithm>
#include <set>

#include "tests/play/TimelineFixture.h"

namespace playtest {
namespace {

using engine::testing::kFrame;
constexpr double kSameFrame = kFrame / 2;

class YokohamaTimelineTest : public TimelineStage<Situation::Yokohama, 23> {
 protected:
  void adjust(std::vector<PageDraft>& pages) override {
    for (auto& page : pages)
      page.place = "yokohama";
    // Has to come after the loop, which would overwrite it. With page 1 in a place of its own,
    // going from it to another page is a change of place.
    pages[1].place = "yokohama_chinatown";
    pages[14].status = 2;  // the endings: text alone, no options
    pages[22].status = 2;
  }

  // The design resolution that restage() sets, so the expected positions can be written from the
  // middle of the stage.
  static constexpr float W = 320, H = 568;
};

TEST_F(YokohamaTimelineTest, StagedPagesShowTheirTextOnceWhenTheirStagingSays) {
  // Each row gets a fresh stage, so the pages listed first are all it can build on: 4 and 7 need
  // the seller of page 1, 14 the buttons of page 12, 19 and 21 the creature of page 18. Page 22 is
  // left out because it ends without text.
  expectTimelines({
      {{}, 1, {2.1}},    {{}, 2, {0.2}},  {{}, 3, {0.0}},  {{1}, 4, {0.1}},   {{}, 5, {0.0}},
      {{}, 6, {0.0}},    {{1}, 7, {0.0}}, {{}, 8, {0.9}},  {{}, 9, {1.6}},    {{}, 10, {0.5}},
      {{}, 11, {0.0}},   {{}, 12, {1.8}}, {{}, 13, {0.0}}, {{12}, 14, {0.8}}, {{}, 15, {0.0}},
      {{}, 16, {0.0}},   {{}, 17, {0.4}}, {{}, 18, {3.0}}, {{18}, 19, {0.5}}, {{}, 20, {0.0}},
      {{18}, 21, {1.0}},
  });
}

TEST_F(YokohamaTimelineTest, BunSellerFollowsTheHeroToTheHarbourAndStrikesFromBesideHim) {
  PlayScene* play = freshStage({1});
  Node* seller = play->items()->getChildByTag(PlayScene::kPropTag);
  ASSERT_NE(seller, nullptr);
  EXPECT_EQ(pictureOf(seller), "item_chuka_man_0.png");
  EXPECT_EQ(seller->getPosition(), Vec2(W / 2 - 80, H / 2 + 80));
  EXPECT_FLOAT_EQ(seller->getScaleX(), 0.8f);
  ASSERT_GE(timeToText(play, "yokohama", 9), 0);  // a new place, the item node kept
  // Compares the node itself and not just its picture, so a seller removed and placed again would
  // not pass.
  EXPECT_EQ(play->items()->getChildByTag(PlayScene::kPropTag), seller);
  // Read before page 4, which knocks the hero over. The seller has to end at this x, still at his
  // own height of 364.
  const float heroX = play->hx();
  ASSERT_GE(timeToText(play, "yokohama", 4), 0);
  EXPECT_EQ(pictureOf(seller), "item_chuka_man_1.png");
  EXPECT_EQ(seller->getPosition(), Vec2(heroX, H / 2 + 80));
}

TEST_F(YokohamaTimelineTest, LaterPagesFindTheButtonsAndTheCreature) {
  // Page 1 comes first so that its seller already holds kPropTag. Page 12 must clear him away, or
  // the lookup of the left button could find him instead.
  PlayScene* play = freshStage({1, 12});
  Node* left = play->items()->getChildByTag(PlayScene::kPropTag);
  Node* right = play->items()->getChildByTag(PlayScene::kSecondPropTag);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(pictureOf(left), "item_btn_a.png");
  EXPECT_EQ(pictureOf(right), "item_btn_b.png");
  EXPECT_EQ(left->getPosition(), Vec2(W / 2 - 100, H / 2 + 30));
  EXPECT_EQ(right->getPosition(), Vec2(W / 2 + 100, H / 2 + 30));
  EXPECT_EQ(play->items()->getChildren().size(), 2u) << "the seller went with the old node";

  ASSERT_GE(timeToText(play, "yokohama", 18), 0);
  // Page 18 in turn clears both buttons, so the creature is the single child left and kPropTag now
  // means it.
  ASSERT_EQ(play->items()->getChildren().size(), 1u);
  Node* creature = play->items()->getChildByTag(PlayScene::kPropTag);
  ASSERT_NE(creature, nullptr);
  EXPECT_EQ(pictureOf(creature), "item_michi.png");
  EXPECT_EQ(creature->getPosition(), Vec2(W / 2 - 80, H / 2 + 80));
  EXPECT_FLOAT_EQ(creature->getScaleX(), 0.8f);
}

TEST_F(YokohamaTimelineTest, TremblesGoOnUntilTheirSpriteIsTakenAway) {
  const struct {
    std::vector<int> before;
    int page;
  } rows[] = {{{1}, 7}, {{18}, 21}};
  for (const auto& row : rows) {
    SCOPED_TRACE("page " + std::to_string(row.page));
    PlayScene* play = freshStage(row.before);
    // Keeps the sprite alive after page 12 has removed it, so that its actions can still be
    // counted.
    RefPtr<Node> prop(play->items()->getChildByTag(PlayScene::kPropTag));
    ASSERT_NE(prop.get(), nullptr);
    // Taken before the page starts the tremble, which moves the sprite between this height and 5
    // above it.
    const float restY = prop->getPositionY();
    ASSERT_GE(timeToText(play, "yokohama", row.page), 0);
    // Long after the text, so a shake that merely lasts a few seconds would have stopped.
    runner.advance(20);
    const auto [low, high] = swayOverASecond(prop.get());
    EXPECT_NEAR(low, restY, 1);
    EXPECT_NEAR(high, restY + 5, 1);
    ASSERT_GE(timeToText(play, "yokohama", 12), 0);  // refreshes the item node
    // Being taken off the stage has to end the endless action too, even though this test still
    // holds the sprite.
    EXPECT_EQ(prop->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(YokohamaTimelineTest, RedButtonSinksTheStageIntoTheRobotEnding) {
  PlayScene* play = freshStage({12});
  // Both buttons are held here because the item node is empty by the time the text comes, and
  // their final heights are read after that.
  RefPtr<Node> left(play->items()->getChildByTag(PlayScene::kPropTag));
  RefPtr<Node> right(play->items()->getChildByTag(PlayScene::kSecondPropTag));
  ASSERT_NE(left.get(), nullptr);
  ASSERT_NE(right.get(), nullptr);
  const size_t before = trace.events.size();
  // Taken before page 14 is dispatched, so the ending is timed from the start of the page: 0.8 s
  // to the text and one more second make 1.8 s.
  const double start = runner.now();
  EXPECT_NEAR(timeToText(play, "yokohama", 14), 0.8, kSameFrame);
  EXPECT_FLOAT_EQ(play->hy(), 0);
  EXPECT_FLOAT_EQ(left->getPositionY(), 0);
  EXPECT_FLOAT_EQ(right->getPositionY(), 0);
  EXPECT_TRUE(play->items()->getChildren().empty());
  ASSERT_TRUE(runner.advanceUntil([&] { return !eventsSince(before, "ending").empty(); }, 3));
  EXPECT_NEAR(runner.now() - start, 1.8, kSameFrame);
  EXPECT_EQ(eventsSince(before, "ending")[0].fields["ending"].asInt(), 3);
  // The pier's height at rest, 284 + 110 = 394; the shake carries it up to about 399.
  const float restY = H / 2 + 110;
  const auto [low, high] = swayOverASecond(play->background());
  EXPECT_NEAR(low, restY, 1);
  EXPECT_NEAR(high, restY + 5, 1) << "the pier shakes under the fade";
}

TEST_F(YokohamaTimelineTest, WakingUpAtHomeEndsWithoutText) {
  PlayScene* play = freshStage();
  const size_t before = trace.events.size();
  const double start = runner.now();
  // Dispatched by hand because timeToText waits for a text, and this page goes to its ending
  // without one.
  play->setQuiz("yokohama", 22);
  play->drawSituation();
  ASSERT_TRUE(runner.advanceUntil([&] { return !eventsSince(before, "ending").empty(); }, 3));
  EXPECT_NEAR(runner.now() - start, 0.5, kSameFrame);
  EXPECT_EQ(eventsSince(before, "ending")[0].fields["ending"].asInt(), 4);
  EXPECT_EQ(pictureOf(play->hero()), "chara_4.png");
  // Leaves time for a late text to show up. The search starts at the dispatch, so one set before
  // the ending would be found as well.
  runner.advance(2);
  EXPECT_TRUE(eventsSince(before, "quiz").empty());
}

TEST_F(YokohamaTimelineTest, PagesMissingTheirPropReportItAndShowTheTextAtOnce) {
  const struct {
    int page;
    double textAt;
    // Page 14 acts on two buttons and so reports twice. Its text still comes at 0.8 s, as it does
    // with the buttons there, and page 21 likewise keeps its 1.0 s. Page 4 comes at 0.0 s instead
    // of the 0.1 s it takes with the seller.
    size_t warnings;
  } rows[] = {{4, 0.0, 1}, {7, 0.0, 1}, {21, 1.0, 1}, {14, 0.8, 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE("page " + std::to_string(row.page));
    PlayScene* play = freshStage();
    const size_t before = trace.events.size();
    EXPECT_NEAR(timeToText(play, "yokohama", row.page), row.textAt, kSameFrame);
    const auto warnings = eventsSince(before, "warn");
    ASSERT_EQ(warnings.size(), row.warnings);
    EXPECT_NE(
        warnings[0].fields["msg"].asString().find("yokohama page " + std::to_string(row.page)),
        std::string::npos);
  }
}

TEST_F(YokohamaTimelineTest, WithoutTheSellerTheHeroStillFalls) {
  PlayScene* play = freshStage();
  ASSERT_GE(timeToText(play, "yokohama", 4), 0);
  // Without the seller the text comes at 0.0 s, ahead of the fall, so the hero needs this time to
  // reach the ground.
  runner.advance(0.5);
  EXPECT_FLOAT_EQ(play->hero()->getRotation(), 90);
  EXPECT_EQ(pictureOf(play->hero()), "chara_3.png");
}

TEST_F(YokohamaTimelineTest, WhatFallsOnTheSceneItselfOutlastsTheItemNode) {
  // Page 12 runs last because it refreshes the item node; whatever is still found afterwards hangs
  // on the scene itself.
  PlayScene* play = freshStage({2, 8, 17, 12});
  // A multiset, so that a picture left on the scene twice would fail the comparison.
  std::multiset<std::string> onScene;
  for (const auto& child : play->getChildren()) {
    const std::string picture = pictureOf(child.get());
    // Finding the prefix at position 0 keeps the item pictures and passes over the scene's other
    // children, such as the hero and the background.
    if (picture.rfind("item_", 0) == 0 && child->getLocalZOrder() == 3) onScene.insert(picture);
  }
  EXPECT_EQ(onScene, (std::multiset<std::string>{"item_chi.png", "item_denchu.png", "item_kuri.png",
                                                 "item_tarai.png"}));
}

}  // namespace
}  // namespace playtest
