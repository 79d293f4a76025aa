// tachikawa's pages on the virtual clock: when each shows its text, what it leaves for the
// pages after it, and how a page goes on when the prop it acts on was never placed.

#include <set>

#include "engine/core/Layer.h"
#include "tests/play/TimelineFixture.h"

namespace playtest {
namespace {

using engine::testing::kFrame;
// Half of the 320 x 568 design resolution, so the positions expected below read as offsets from
// the middle of the stage.
constexpr float kCx = 160, kCy = 284;

using TachikawaStage = SituationStage<Situation::Tachikawa, 12>;

// Leaves keepsPicture unset, so expectTimeline skips its background checks here; the last test of
// this file covers the background instead.
class TachikawaTextTime : public TimelineStage<Situation::Tachikawa, 12>,
                          public ::testing::WithParamInterface<TimelineRow> {};

TEST_P(TachikawaTextTime, TextComesWhenTheStagingSays) {
  expectTimeline(GetParam());
}

// Pages 3 and 9 come twice, with and without the page that places their prop. After page 2, page 3
// sets its text at 0.5 s; on a bare stage the text comes at 0.0 s together with one warning. Page
// 5 takes 0.6 s either way and reports nothing.
const TimelineRow kPages[] = {
    {{}, 0, {4.6}},       {{}, 1, {1.6}},   {{}, 2, {2.1}},  {{2}, 3, {0.5}},
    {{}, 3, {0.0}, true}, {{}, 4, {1.6}},   {{1}, 5, {0.6}}, {{}, 5, {0.6}},
    {{}, 6, {1.6}},       {{}, 7, {0.0}},   {{}, 8, {0.5}},  {{8}, 9, {0.5}},
    {{}, 9, {0.0}, true}, {{8}, 10, {3.0}}, {{}, 10, {3.0}}, {{}, 11, {0.0}},
};
INSTANTIATE_TEST_SUITE_P(Pages, TachikawaTextTime, ::testing::ValuesIn(kPages), TimelineRowName());

TEST_F(TachikawaStage, RoutinesAndRedrawFlagsFollowTheDispatchTable) {
  const std::set<int> keepPicture = {0, 1, 2, 4, 6, 7};
  for (int page = 0; page <= 10; ++page) {
    SCOPED_TRACE(page);
    const PlayScene::PageRoutine* row = PlayScene::findRoutine("tachikawa", page);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->redraw, keepPicture.count(page) == 0);
  }
  // A page without a routine still shows its text: kPages expects page 11 at 0.0 s.
  EXPECT_EQ(PlayScene::findRoutine("tachikawa", 11), nullptr);
}

TEST_F(TachikawaStage, PropsStayTaggedWhereLaterPagesLookForThem) {
  const struct {
    int page;
    int tag;
    const char* picture;
    Vec2 at;
    float scale;
  } rows[] = {
      // The gate and its flap are 80 wide: their centres sit 30 beyond the left edge.
      {1, PlayScene::kPropTag, "item_kaisatsu_0.png", Vec2(-30, kCy + 40), 1.0f},
      {1, PlayScene::kSecondPropTag, "item_kaisatsu_1.png", Vec2(-30, kCy + 40), 1.0f},
      {2, PlayScene::kPropTag, "item_taishu.png", Vec2(kCx - 120, kCy + 100), 0.8f},
      {8, PlayScene::kPropTag, "item_baba.png", Vec2(kCx - 70, kCy + 50), 0.8f},
  };
  // The rows share one stage and run in order, so each page has to put its own prop under the tag
  // even with the earlier rows' props already staged.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.picture);
    ASSERT_GE(run(row.page), 0);
    Node* left = prop(row.tag);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(pictureOf(left), row.picture);
    EXPECT_EQ(left->getPosition(), row.at);
    EXPECT_FLOAT_EQ(left->getScaleX(), row.scale);
  }
}

TEST_F(TachikawaStage, DashShutsTheFlapOnlyWhenTheGateIsThere) {
  ASSERT_GE(run(1), 0);
  size_t since = trace.events.size();
  double start = runner.now();
  ASSERT_GE(run(5), 0);
  const auto shut = soundTimes("attack.ogg", since);
  ASSERT_EQ(shut.size(), 1u);
  // The flap shuts before the text, which kPages puts at 0.6 s, so the sound is already in the
  // trace when run(5) returns.
  EXPECT_NEAR(shut[0] - start, 0.25, kFrame);
  EXPECT_EQ(pictureOf(prop(PlayScene::kSecondPropTag)), "item_kaisatsu_2.png");
  EXPECT_EQ(play->hero()->getPosition(), Vec2(kCx + 80 + 330, kCy + 80)) << "beyond the right";

  ASSERT_GE(run(4), 0);  // a fresh stage, without the gate
  // Taken again so that the sound of the first dash is not counted against the second.
  since = trace.events.size();
  ASSERT_GE(run(5), 0);
  EXPECT_TRUE(soundTimes("attack.ogg", since).empty());
}

TEST_F(TachikawaStage, BlownAwayPropStaysFlungAndShakenPropStaysInPlace) {
  ASSERT_GE(run(2), 0);
  ASSERT_GE(run(3), 0);
  // Page 2 leaves the prop at (40, 384) with scale 0.8; page 3 flings it by (190, 80) to (230,
  // 464) and enlarges it to 3.0.
  EXPECT_EQ(prop(PlayScene::kPropTag)->getPosition(), Vec2(kCx - 120 + 190, kCy + 100 + 80));
  EXPECT_FLOAT_EQ(prop(PlayScene::kPropTag)->getScaleX(), 3.0f);

  ASSERT_GE(run(8), 0);
  Node* shaken = prop(PlayScene::kPropTag);
  const Vec2 place = shaken->getPosition();
  ASSERT_GE(run(9), 0);
  // The text comes 0.5 s after the dispatch, so this looks at 1.0 s, in mid-shake. The next step
  // goes one frame past 1.5 s, where the shake must have ended with the prop back in its place.
  runner.advance(0.5);
  EXPECT_GT(shaken->getNumberOfRunningActions(), 0u) << "still shaking after the text";
  runner.advance(0.5 + kFrame);
  EXPECT_EQ(shaken->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(shaken->getPosition(), place);
}

TEST_F(TachikawaStage, SleepSendsThePropOffAndLeavesAClearStage) {
  ASSERT_GE(run(8), 0);
  ASSERT_GE(run(10), 0);
  EXPECT_EQ(pictureOf(play->hero()), "chara_4.png");
  EXPECT_EQ(prop(PlayScene::kPropTag), nullptr) << "the item node was refreshed";
  for (const auto& child : play->getChildren()) {
    // The title card is passed over, so a ColorLayer among the scene's other children is what
    // fails the test.
    if (child->getTag() == PlayScene::kTitleCardTag) continue;
    EXPECT_EQ(dynamic_cast<ColorLayer*>(child.get()), nullptr) << "the white layer is gone";
  }
}

TEST_F(TachikawaStage, PagesThatKeepThePictureChangeItOnlyOnceTheHeroIsAway) {
  const struct {
    int page;
    bool changes;
  } rows[] = {{1, true}, {2, true}, {4, true}, {6, true}, {7, false}};
  // Each row starts from the picture the row before it left. Page 7 therefore begins with
  // play_bg_tachikawa_6.png and must still show it at the end.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.page);
    const std::string before = pictureOf(play->background());
    // Dispatched by hand because run() goes on to the text, at 1.6 s or later for the pages that
    // change the picture, and would skip the moment just before the change.
    play->setQuiz("tachikawa", row.page);
    play->drawSituation();
    runner.advance(0.9);  // the hero is away at 1.0 s
    EXPECT_EQ(pictureOf(play->background()), before);
    runner.advance(1.5);
    EXPECT_EQ(pictureOf(play->background()),
              row.changes ? "play_bg_tachikawa_" + std::to_string(row.page) + ".png" : before);
  }
}

}  // namespace
}  // namespace playtest
