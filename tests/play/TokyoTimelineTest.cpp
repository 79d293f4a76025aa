// tokyo's pages on the virtual clock: when each shows its text, what it plays and which face
// the hero is left with, the lady and the man that page 5 sends rushing at him, and how page
// 5 goes on when neither of them was ever seated.

#include <set>

#include "tests/play/TimelineFixture.h"

namespace playtest {
namespace {

using engine::testing::kFrame;
constexpr double kSameFrame = kFrame / 2;
constexpr float kCx = 160, kCy = 284;
constexpr float kHeroX = kCx + 80;  // the stand position, where the opening leaves him

using TokyoStage = SituationStage<Situation::Tokyo, 12>;

// Page 2 alone keeps the old picture until the hero has walked off (0 is the opening).
const std::set<int> kKeepPicture = {0, 2};

class TokyoPage : public TimelineStage<Situation::Tokyo, 12>,
                  public ::testing::WithParamInterface<TimelineRow> {
 protected:
  TokyoPage() { keepsPicture = kKeepPicture; }
};

TEST_P(TokyoPage, ShowsItsTextWhenItsStagingSays) {
  expectTimeline(GetParam());
}

// Pages 3 and 4 seat the lady and the man that page 5 sends rushing at the hero.
const TimelineRow kPages[] = {
    {{}, 1, {0.0}, false, Sounds{"attack.ogg"}, "chara_7.png"},
    {{}, 2, {1.6}, false, Sounds{"change.ogg"}, "chara_6.png"},
    {{}, 3, {0.6}, false, Sounds{"get.ogg", "heart.ogg"}, "chara_9.png"},
    {{}, 4, {0.3}, false, Sounds{"get.ogg"}, "chara_6.png"},
    {{3}, 5, {0.1}, false, Sounds{"attack.ogg"}, "chara_8.png"},
    {{4}, 5, {0.1}, false, Sounds{"attack.ogg"}, "chara_8.png"},
    {{}, 5, {0.0}, true, Sounds{"attack.ogg"}, "chara_8.png"},
    {{}, 6, {0.0}, false, Sounds{"attack.ogg"}, "chara_8.png"},
    {{}, 7, {0.0}, false, Sounds{}, "chara_6.png"},
    {{}, 8, {0.0}, false, Sounds{"heart.ogg"}, "chara_6.png"},
    {{}, 9, {0.0}, false, Sounds{}, "chara_6.png"},
    {{}, 10, {0.0}, false, Sounds{"attack.ogg"}, "chara_8.png"},
};
INSTANTIATE_TEST_SUITE_P(Pages, TokyoPage, ::testing::ValuesIn(kPages), TimelineRowName());

TEST_F(TokyoStage, OnlyPagesOneToTenHaveRoutinesAndOnlyTwoKeepsThePicture) {
  for (int page = 0; page <= 10; ++page) {
    SCOPED_TRACE(page);
    const PlayScene::PageRoutine* row = PlayScene::findRoutine("tokyo", page);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->redraw, kKeepPicture.count(page) == 0);
  }
  EXPECT_EQ(PlayScene::findRoutine("tokyo", 11), nullptr);
}

TEST_F(TokyoStage, LadyAndManAreSeatedBesideWhateverIsThere) {
  ASSERT_GE(run(3), 0);
  Node* lady = play->items()->getChildByTag(PlayScene::kPropTag);
  ASSERT_GE(run(4), 0);
  runner.advance(1);
  const auto& seated = play->items()->getChildren();
  ASSERT_EQ(seated.size(), 2u) << "neither page refreshes the item node";
  EXPECT_EQ(seated[0].get(), lady);
  const struct {
    const char* picture;
    Vec2 at;
    float scale;
  } figures[] = {{"item_lady_1.png", Vec2(kCx - 60, kCy + 60), 1.0f},
                 {"item_men_0.png", Vec2(kCx - 60, kCy + 80), 0.8f}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(figures[i].picture);
    EXPECT_EQ(pictureOf(seated[i].get()), figures[i].picture);
    EXPECT_EQ(seated[i]->getTag(), PlayScene::kPropTag);
    EXPECT_EQ(seated[i]->getPosition(), figures[i].at);
    EXPECT_FLOAT_EQ(seated[i]->getScaleX(), figures[i].scale);
  }
}

TEST_F(TokyoStage, RushMovesTheFirstFigureToWhereTheHeroStoodAndKnocksHimOver) {
  ASSERT_GE(run(3), 0);
  ASSERT_GE(run(4), 0);
  runner.advance(1);
  Node* lady = play->items()->getChildren()[0].get();
  Node* man = play->items()->getChildren()[1].get();
  ASSERT_NEAR(run(5), 0.1, kSameFrame);
  runner.advance(1);
  EXPECT_EQ(lady->getPosition(), Vec2(kHeroX, kCy + 60)) << "to where he stood, at her height";
  EXPECT_EQ(man->getPosition(), Vec2(kCx - 60, kCy + 80)) << "the second figure stays seated";
  EXPECT_EQ(play->hero()->getPosition(), Vec2(kHeroX + 100, kCy + 80 - 150));
  EXPECT_FLOAT_EQ(play->hero()->getRotation(), 90);
}

TEST_F(TokyoStage, FallsOfPagesSixAndTenRunUnderTheTextForEightTenths) {
  for (int page : {6, 10}) {
    SCOPED_TRACE(page);
    play->hero()->setRotation(0);
    play->hero()->setPosition(play->_getCharaPosiotion(kCharaStand));
    ASSERT_NEAR(run(page), 0.0, kSameFrame);
    const double start = runner.now();
    ASSERT_TRUE(runner.advanceUntil([&] { return play->hero()->getRotation() >= 90; }, 2));
    EXPECT_NEAR(runner.now() - start, 0.8, kSameFrame);
  }
}

TEST_F(TokyoStage, BarVisitClearsTheFiguresWhileTheHeroIsAway) {
  ASSERT_GE(run(3), 0);
  Node* before = play->items();
  ASSERT_NEAR(run(2), 1.6, kSameFrame);
  EXPECT_NE(play->items(), before);
  EXPECT_TRUE(play->items()->getChildren().empty());
  EXPECT_EQ(play->hero()->getPosition(), Vec2(kHeroX, kCy + 80));
}

}  // namespace
}  // namespace playtest
