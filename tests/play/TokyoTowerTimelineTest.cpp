// tokyo_tower's pages on the virtual clock: when each shows its text, the props they leave for
// pages 7 and 10 (mascot, hand, cat, water) and the lightning that outlives every refresh,
// the cat's endless tremble, and the fight ending whatever stands on the stage.

#include <set>

#include "engine/platform/store/UserDefault.h"
#include "tests/play/TimelineFixture.h"

namespace playtest {
namespace {

using engine::testing::kFrame;
// Half a frame either way ties an event to its expected frame, since the neighbouring frames are a
// whole kFrame off.
constexpr double kSameFrame = kFrame / 2;
constexpr float kCx = 160, kCy = 284;

// Pages 2, 6 and 10 keep the old picture until the hero has walked off (0 is the opening).
const std::set<int> kKeepPicture = {0, 2, 6, 10};

// Tests built directly on this class leave keepsPicture unset; TowerPage adds the background
// checks for the table.
class TowerStage : public TimelineStage<Situation::TokyoTower, 13> {
 protected:
  void adjust(std::vector<PageDraft>& pages) override {
    pages[10].status = 2;  // the fight: text alone, the ending follows
  }
};

// Page 10 has no row in the table because an ending follows its text; TowerFight checks it.
class TowerPage : public TowerStage, public ::testing::WithParamInterface<TimelineRow> {
 protected:
  TowerPage() { keepsPicture = kKeepPicture; }
};

TEST_P(TowerPage, DrawsItsTextWhenItsStagingSays) {
  expectTimeline(GetParam());
}

// Pages 2 and 6 set their text a second time; page 7 finds the cat that page 6 leaves.
const TimelineRow kPages[] = {
    {{}, 1, {0.5}, false, Sounds{"escape.ogg"}, "chara_1.png"},
    {{}, 2, {1.6, 2.1}, false, Sounds{"change.ogg", "get.ogg"}, "chara_1.png"},
    {{}, 3, {0.2}, false, Sounds{"attack.ogg"}, "chara_3.png"},
    {{}, 4, {0.0}, false, Sounds{}, "chara_1.png"},
    {{}, 5, {0.5}, false, Sounds{"escape.ogg"}, "chara_1.png"},
    {{}, 6, {1.6, 2.1}, false, Sounds{"change.ogg", "get.ogg"}, "chara_1.png"},
    {{6}, 7, {0.8}, false, Sounds{"get.ogg"}, "chara_1.png"},
    {{}, 7, {0.3}, true, Sounds{"get.ogg"}, "chara_1.png"},
    {{}, 8, {0.7}, false, Sounds{"bomb.ogg"}, "chara_2.png"},
    {{}, 9, {0.0}, false, Sounds{"attack.ogg"}, "chara_3.png"},
    {{}, 11, {0.0}, false, Sounds{}, "chara_1.png"},
};
// Page 7 runs twice, as page7_after6 and as page7. With the cat its text comes at 0.8 s; without
// it the text comes at 0.3 s and one warning is expected. Rows with two times, such as {1.6, 2.1},
// require exactly two draws, and expectTimeline watches for three more seconds, so a third draw
// would fail.
INSTANTIATE_TEST_SUITE_P(Pages, TowerPage, ::testing::ValuesIn(kPages), TimelineRowName());

TEST_F(TowerStage, OnlyPagesOneToElevenHaveRoutinesAndTwoSixTenKeepThePicture) {
  for (int page = 0; page <= 11; ++page) {
    SCOPED_TRACE(page);
    const PlayScene::PageRoutine* row = PlayScene::findRoutine("tokyo_tower", page);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->redraw, kKeepPicture.count(page) == 0);
  }
  EXPECT_EQ(PlayScene::findRoutine("tokyo_tower", 12), nullptr);
}

// The same tag stands for different props as the pages go on: kPropTag is the mascot after page 2,
// the cat after page 6 and the left water after page 7. The last row shows that page 7 places its
// water even when there was no cat to sink.
TEST_F(TowerStage, PropsStayTaggedWhereLaterPagesLookForThem) {
  const struct {
    std::vector<int> pages;
    int tag;
    const char* picture;
    Vec2 at;
    float scale;
  } rows[] = {
      {{2}, PlayScene::kPropTag, "item_yuru.png", Vec2(kCx - 80, kCy + 80), 0.8f},
      {{2, 3}, PlayScene::kSecondPropTag, "item_yuru_hand.png", Vec2(kCx - 10, kCy + 55), 1.0f},
      {{2, 3}, PlayScene::kPropTag, "item_yuru.png", Vec2(kCx - 80, kCy + 80), 0.8f},
      {{6, 7}, PlayScene::kPropTag, "item_water_b.png", Vec2(kCx - 100, kCy + 30), 0.8f},
      {{6, 7}, PlayScene::kSecondPropTag, "item_water_a.png", Vec2(kCx + 100, kCy + 30), 0.8f},
      {{7}, PlayScene::kPropTag, "item_water_b.png", Vec2(kCx - 100, kCy + 30), 0.8f},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.picture + (" after page " + std::to_string(row.pages.back())));
    play->_refreshItemNode(2);  // each row starts from an empty stage
    for (int page : row.pages)
      ASSERT_GE(run(page), 0);
    // The text can come before the staging is over, so the props get a second to reach their final
    // places.
    runner.advance(1);
    Node* left = prop(row.tag);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(pictureOf(left), row.picture);
    EXPECT_EQ(left->getPosition(), row.at);
    EXPECT_FLOAT_EQ(left->getScaleX(), row.scale);
  }
}

TEST_F(TowerStage, CatTremblesUntilPageSevenStopsAndSinksIt) {
  ASSERT_GE(run(6), 0);
  // Holds a reference of its own, because page 7 takes the cat off the stage and its position,
  // parent and actions are still read after that.
  RefPtr<Node> cat(prop(PlayScene::kPropTag));
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(pictureOf(cat.get()), "item_cat.png");
  // Ten seconds on, a shake of limited length would probably be over, while an endless one is
  // still running.
  runner.advance(10);
  std::set<float> heights;
  // Samples six frames in a row. More than one distinct height means the cat is moving, and the
  // bounds keep it between 324 and 329, with its x fixed at 80.
  for (int frame = 0; frame < 6; ++frame) {
    runner.advance(kFrame);
    EXPECT_EQ(cat->getPositionX(), kCx - 80);
    heights.insert(cat->getPositionY());
  }
  EXPECT_GT(heights.size(), 1u) << "still trembling";
  EXPECT_GE(*heights.begin(), kCy + 40);
  EXPECT_LE(*heights.rbegin(), kCy + 45);

  dispatch(7);
  // Runs until the cat loses its parent. Each frame must leave it lower than the last, so a
  // tremble still running beside the sinking would show as a step upwards.
  for (float y = cat->getPositionY(); cat->getParent();) {
    runner.advance(kFrame);
    ASSERT_LT(cat->getPositionY(), y) << "sinking steadily until it goes";
    y = cat->getPositionY();
  }
  // The position outlives the removal: the cat has sunk from about 324 to 184.
  EXPECT_EQ(cat->getPosition(), Vec2(kCx - 80, kCy - 100));
  EXPECT_EQ(cat->getParent(), nullptr) << "gone with the refreshed item node";
  EXPECT_EQ(cat->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(play->hero()->getPosition(), play->_getCharaPosiotion(kCharaCenter));
}

TEST_F(TowerStage, LightningStaysOnTheSceneThroughLaterRefreshes) {
  ASSERT_NEAR(run(8), 0.7, kSameFrame);
  const Vec2 struck(kCx, kCy + 80 + 110);
  Node* bolt = nullptr;
  // Searches the scene's own children, not the item node's; hanging there is what lets the bolt
  // survive a refresh of the item node.
  for (const auto& child : play->getChildren()) {
    if (pictureOf(child.get()) == "item_rakurai.png") bolt = child.get();
  }
  ASSERT_NE(bolt, nullptr);
  EXPECT_EQ(bolt->getLocalZOrder(), PlayScene::kStageZ);
  EXPECT_EQ(bolt->getPosition(), struck);
  EXPECT_EQ(pictureOf(play->hero()), "chara_2.png");
  ASSERT_GE(run(6), 0);  // a change of floor refreshes the item node
  EXPECT_EQ(bolt->getParent(), play);
}

// Both pages draw at 1.6 s and again at 2.1 s. Page 4 is dispatched right after the first draw, so
// the second is still pending at that moment and has to be dropped.
TEST_F(TowerStage, SecondDrawOfPagesTwoAndSixNeverReachesTheNextPage) {
  for (int page : {2, 6}) {
    SCOPED_TRACE(page);
    const size_t first = trace.events.size();
    dispatch(page);
    ASSERT_TRUE(runner.advanceUntil([&] { return !eventsSince(first, "quiz").empty(); }, 3));
    // A choice between the two draws: page 4 is drawn at once, and only once.
    const size_t since = trace.events.size();
    dispatch(4);
    // Longer than the 0.5 s that were left until the second draw, so a leftover one would be
    // counted here.
    runner.advance(1);
    const auto draws = eventsSince(since, "quiz");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].fields["page"].asInt(), 4);
  }
}

// The pages to run before the fight, and the tags of the props that must have sunk to height 0
// when the ending comes.
struct FightRow {
  std::vector<int> before;
  std::vector<int> sinkingTags;
};

std::string fightName(const FightRow& row) {
  std::string name = "fight";
  for (int page : row.before)
    name += "_after" + std::to_string(page);
  return name;
}

// GoogleTest picks this up to print the parameter by name rather than as raw bytes.
void PrintTo(const FightRow& row, std::ostream* out) {
  *out << fightName(row);
}

class TowerFight : public TowerStage, public ::testing::WithParamInterface<FightRow> {};

TEST_P(TowerFight, TextAtOnceTheTowerShakesWhatStandsSinksAndTheEndingFollowsAfterOneSecond) {
  for (int page : GetParam().before)
    ASSERT_GE(run(page), 0);
  // The pages before ran just to their text; this lets the rest of their staging finish, so that
  // what follows belongs to the fight.
  runner.advance(3);
  const size_t since = trace.events.size();
  // Read before the dispatch, as the height at rest against which the shaking is measured below.
  const float bgY = play->background()->getPositionY();
  dispatch(10);
  // Checked before the clock is advanced here, so the text has to be set by the dispatch itself.
  EXPECT_EQ(eventsSince(since, "quiz").size(), 1u);
  EXPECT_EQ(warningsSince(since), 0u) << "props are moved only where present";
  ASSERT_TRUE(runner.advanceUntil([&] { return !eventsSince(since, "ending").empty(); }, 3));
  EXPECT_NEAR(eventsSince(since, "ending")[0].time - eventsSince(since, "page")[0].time, 1.0,
              kSameFrame);
  EXPECT_EQ(eventsSince(since, "ending")[0].fields["ending"].asInt(),
            static_cast<int>(Ending::Fight));
  // With false as the default, a key that was not written fails the check.
  EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("cleared_5", false));
  for (int tag : GetParam().sinkingTags) {
    SCOPED_TRACE(tag);
    ASSERT_NE(prop(tag), nullptr);
    EXPECT_EQ(prop(tag)->getPositionY(), 0);
  }
  std::set<float> heights;
  // The ending has already come by now, so this also shows that the shaking goes on after it,
  // between 0 and 5 above the height at rest.
  for (int frame = 0; frame < 6; ++frame) {
    runner.advance(kFrame);
    heights.insert(play->background()->getPositionY());
  }
  EXPECT_GT(heights.size(), 1u) << "the tower shakes without end";
  EXPECT_GE(*heights.begin(), bgY);
  EXPECT_LE(*heights.rbegin(), bgY + 5);
}

// The three ways into the fight: with the mascot and its hand, with the two waters, and with
// nothing staged. In the last case no tag is looked up, and the test still requires that no
// warning appears.
INSTANTIATE_TEST_SUITE_P(Ways, TowerFight,
                         ::testing::Values(FightRow{{2, 3}, {99, 100}}, FightRow{{6, 7}, {99, 100}},
                                           FightRow{{}, {}}),
                         [](const ::testing::TestParamInfo<FightRow>& info) {
                           return fightName(info.param);
                         });

}  // namespace
}  // namespace playtest
