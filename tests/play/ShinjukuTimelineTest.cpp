// shinjuku's pages on the virtual clock: when each shows its text, what it leaves for the
// pages after it (the maid above all), and how a page goes on when the prop it acts on was
// never placed.

#include <set>

#include "tests/play/TimelineFixture.h"

namespace playtest {
namespace {

using engine::testing::kFrame;
// Plays shinjuku's pages in chosen orders and checks when the text comes and what the staging
// leaves behind. Pages run within one test share a scene, and a prop reaches a later page through
// its tag on the item node, so the order of the run calls is part of each case. The parameterised
// table covers the timing; the tests after it follow single props, the hero and the background
// from page to page. Times compared directly must agree within half a frame.
constexpr double kSameFrame = kFrame / 2;
constexpr float kCx = 160, kCy = 284;
constexpr float kHeroX = kCx + 80;  // the stand position, where the opening leaves him

using ShinjukuStage = SituationStage<Situation::Shinjuku, 14>;

class ShinjukuTextTime : public TimelineStage<Situation::Shinjuku, 14>,
                         public ::testing::WithParamInterface<TimelineRow> {};

TEST_P(ShinjukuTextTime, TextComesWhenTheStagingSays) {
  expectTimeline(GetParam());
}

// The first braces hold the pages played beforehand. The rows ending in true leave out the page
// that places the prop: page 5 shows its text at 0.5 after page 3, but at 0.0 without it.
const TimelineRow kPages[] = {
    {{}, 1, {1.6}},       {{}, 2, {0.5}},       {{}, 3, {0.5}},   {{}, 4, {0.5}},
    {{3}, 5, {0.5}},      {{}, 5, {0.0}, true}, {{2}, 6, {0.6}},  {{}, 6, {0.3}, true},
    {{}, 7, {0.0}},       {{6}, 8, {1.6}},      {{}, 8, {1.6}},   {{6}, 9, {0.5}},
    {{}, 9, {0.5}, true}, {{6}, 10, {0.5}},     {{6}, 11, {0.5}}, {{}, 11, {0.5}, true},
    {{10}, 12, {0.5}},    {{}, 12, {0.5}},      {{}, 13, {0.0}},
};
INSTANTIATE_TEST_SUITE_P(Pages, ShinjukuTextTime, ::testing::ValuesIn(kPages), TimelineRowName());

TEST_F(ShinjukuStage, RoutinesAndRedrawFlagsFollowTheDispatchTable) {
  // These pages are dispatched without a redraw. Page 8 still ends on a picture of its own, as the
  // maid test checks, so its change of street comes during the page.
  const std::set<int> keepPicture = {0, 1, 8};
  for (int page = 0; page <= 12; ++page) {
    SCOPED_TRACE(page);
    const PlayScene::PageRoutine* row = PlayScene::findRoutine("shinjuku", page);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->redraw, keepPicture.count(page) == 0);
  }
  // Page 13 has no routine, which fits its text time of 0.0 in the table above.
  EXPECT_EQ(PlayScene::findRoutine("shinjuku", 13), nullptr);
}

TEST_F(ShinjukuStage, PropsStayTaggedWhereLaterPagesLookForThem) {
  const struct {
    int page;
    int tag;
    const char* picture;
    Vec2 at;
    float scale;
  } rows[] = {
      {2, PlayScene::kPropTag, "item_wrestler.png", Vec2(kHeroX, kCy + 50), 1.0f},
      {3, PlayScene::kPropTag, "item_tissu_0.png", Vec2(kCx - 60, kCy + 80), 0.8f},
      {4, PlayScene::kPropTag, "item_bike.png", Vec2(kHeroX, kCy + 90), 0.7f},
      {6, PlayScene::kPropTag, "item_meido_0.png", Vec2(kCx - 60, kCy + 80), 0.8f},
      {10, PlayScene::kSecondPropTag, "item_omurise_0.png", Vec2(kHeroX - 70, kCy + 30), 0.5f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.picture);
    // The charges knock the hero over; every row measures from the stand position.
    play->hero()->setRotation(0);
    play->hero()->setPosition(play->_getCharaPosiotion(kCharaStand));
    ASSERT_GE(run(row.page), 0);
    // Positions are compared exactly, so movement that goes on after the text needs this second to
    // finish.
    runner.advance(1);
    Node* left = prop(row.tag);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(pictureOf(left), row.picture);
    EXPECT_EQ(left->getPosition(), row.at);
    EXPECT_FLOAT_EQ(left->getScaleX(), row.scale);
  }
}

TEST_F(ShinjukuStage, TissuePackBurstsAndIsFlungAtTheViewer) {
  ASSERT_GE(run(3), 0);
  ASSERT_GE(run(5), 0);
  Node* pack = prop(PlayScene::kPropTag);
  EXPECT_EQ(pictureOf(pack), "item_tissu_1.png");
  // Page 3 leaves the pack at (100, 364) with scale 0.8; by the time page 5 shows its text it is
  // at (300, 334) with scale 3.
  EXPECT_EQ(pack->getPosition(), Vec2(kCx - 60 + 200, kCy + 80 - 30));
  EXPECT_FLOAT_EQ(pack->getScaleX(), 3.0f);
  EXPECT_EQ(pictureOf(play->hero()), "chara_3.png");
}

TEST_F(ShinjukuStage, MaidReplacesTheOldPropInFrontOfTheHeroAndComesAlong) {
  ASSERT_GE(run(2), 0);
  // Kept for the comparison of addresses only. Page 6 takes this node off the item node, so it
  // must not be used after that.
  Node* wrestler = prop(PlayScene::kPropTag);
  ASSERT_GE(run(6), 0);
  Node* maid = prop(PlayScene::kPropTag);
  ASSERT_NE(maid, wrestler);
  EXPECT_EQ(play->items()->getChildren().size(), 1u) << "the old prop went with the old node";
  EXPECT_EQ(play->items()->getLocalZOrder(), 3);
  EXPECT_EQ(pictureOf(play->hero()), "chara_5.png");

  Node* items = play->items();
  const Vec2 place = maid->getPosition();
  // The maid pointer is used again after this page, so page 8 has to keep her node and not build a
  // new one.
  ASSERT_NEAR(run(8), 1.6, kSameFrame);
  EXPECT_EQ(play->items(), items) << "the item node is kept across the change of street";
  EXPECT_EQ(maid->getPosition(), place) << "she is back as he arrives";
  EXPECT_EQ(pictureOf(play->background()), "play_bg_shinjuku_8.png");

  const struct {
    int page;
    const char* voice;
  } greetings[] = {{9, "meido_okaeri.ogg"}, {11, "meido_mousi.ogg"}};
  for (const auto& greeting : greetings) {
    SCOPED_TRACE(greeting.voice);
    const size_t since = trace.events.size();
    ASSERT_GE(run(greeting.page), 0);
    EXPECT_TRUE(played(greeting.voice, since));
    EXPECT_EQ(pictureOf(maid), "item_meido_1.png");
    EXPECT_EQ(pictureOf(play->hero()), "chara_1.png");
  }
}

TEST_F(ShinjukuStage, OmeletteRisesBesideTheMaidAndIsTakenBelowTheStageButKept) {
  ASSERT_GE(run(6), 0);
  Node* maid = prop(PlayScene::kPropTag);
  // Dispatched by hand because run would return only once the text is there, and the dish has to
  // be seen at its starting point before the clock moves.
  play->setQuiz("shinjuku", 10);
  play->drawSituation();
  Node* dish = prop(PlayScene::kSecondPropTag);
  ASSERT_NE(dish, nullptr);
  EXPECT_EQ(dish->getPosition().y, -40) << "it starts out of sight, half its 80 below the edge";
  runner.advance(1);
  EXPECT_EQ(prop(PlayScene::kPropTag), maid) << "the maid stays";
  ASSERT_GE(run(12), 0);
  EXPECT_EQ(prop(PlayScene::kSecondPropTag), dish);
  // Page 10 sets the dish at (170, 314); page 12 takes it to (190, -40), where it stays a child
  // under the same tag.
  EXPECT_EQ(dish->getPosition(), Vec2(kHeroX - 50, -40));
}

}  // namespace
}  // namespace playtest
