// When each staged page shows its text, from the numbers its staging is made of, on the
// virtual clock; and what the stagings leave on the stage.

#include "tests/play/PlayTestFixture.h"

namespace playtest {
namespace {

using engine::testing::kFrame;
constexpr double kSameFrame = kFrame / 2;

class PageTimelineTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    const struct {
      const char* name;
      int pages;
    } situations[] = {{"start", 13},      {"tachikawa", 11}, {"shinjuku", 13}, {"shibuya", 15},
                      {"daikanyama", 20}, {"yokohama", 23},  {"tokyo", 11},    {"tokyo_tower", 12},
                      {"asakusa", 16},    {"sky_tree", 21}};
    for (const auto& s : situations)
      writeSimpleStory(s.name, s.pages, s.name);
  }
};

struct TimelineRow {
  const char* situation;
  std::vector<int> before;  // pages run first, for the props they leave
  int page;
  double textAt;
};

TEST_F(PageTimelineTest, StagedPagesShowTheirTextWhenTheirStagingSays) {
  const std::vector<TimelineRow> rows = {
      {"start", {}, 0, 0.0},      {"start", {}, 1, 0.7},    {"start", {}, 2, 0.0},
      {"start", {}, 3, 2.4},      {"start", {}, 4, 1.6},    {"start", {}, 5, 2.4},
      {"start", {}, 6, 2.1},      {"start", {6}, 7, 0.2},   {"start", {6}, 8, 0.4},
      {"start", {}, 9, 0.0},      {"start", {6}, 10, 1.6},  {"start", {}, 10, 1.6},
      {"start", {}, 11, 0.9},     {"start", {}, 12, 0.0},   {"shibuya", {}, 1, 0.5},
      {"shibuya", {1}, 2, 0.4},   {"shibuya", {}, 3, 1.8},  {"shibuya", {1}, 5, 0.6},
      {"shibuya", {1}, 6, 1.3},   {"shibuya", {}, 6, 1.6},  {"shibuya", {}, 7, 0.5},
      {"shibuya", {}, 8, 2.1},    {"shibuya", {8}, 9, 1.4}, {"shibuya", {}, 10, 1.6},
      {"shibuya", {}, 11, 0.5},   {"shibuya", {}, 12, 1.6}, {"shibuya", {12}, 13, 2.1},
      {"shibuya", {12}, 14, 1.9}, {"tokyo", {}, 0, 4.6},    {"asakusa", {}, 0, 4.9},
      {"shinjuku", {}, 0, 4.6},
  };
  for (const TimelineRow& row : rows) {
    SCOPED_TRACE(std::string(row.situation) + " page " + std::to_string(row.page));
    director()->reset();
    director()->setDesignResolutionSize(320, 568);
    director()->setContentScaleFactor(2.0f);
    TextureCache::instance().setLoader(std::make_unique<AnyPictureLoader>());
    PlayScene* play = enter(static_cast<Situation>(situationOfName(row.situation)));
    runner.advance(6);  // the opening
    for (int page : row.before)
      ASSERT_GE(timeToText(play, row.situation, page), 0);
    runner.advance(3);
    EXPECT_NEAR(timeToText(play, row.situation, row.page), row.textAt, kSameFrame);
  }
}

TEST_F(PageTimelineTest, OpeningsOfSituationsWithACompanionDrawTwice) {
  for (Situation s : {Situation::Asakusa, Situation::SkyTree, Situation::Tokyo}) {
    director()->reset();
    director()->setDesignResolutionSize(320, 568);
    TextureCache::instance().setLoader(std::make_unique<AnyPictureLoader>());
    trace.events.clear();
    enter(s);
    runner.advance(6);
    const auto quizzes = trace.ofKind("quiz");
    const bool companion = s != Situation::Tokyo;
    ASSERT_EQ(quizzes.size(), companion ? 2u : 1u);
    EXPECT_NEAR(quizzes.front().time, companion ? 4.3 : 4.6, kSameFrame);
    EXPECT_NEAR(quizzes.back().time, 4.6, kSameFrame);
  }
}

TEST_F(PageTimelineTest, SoccerEndingStartsAsTheShotIsTaken) {
  PlayScene* play = enter(Situation::Shibuya);
  runner.advance(6);
  ASSERT_GE(timeToText(play, "shibuya", 12), 0);
  const double start = runner.now();
  play->setQuiz("shibuya", 14);
  play->drawSituation();
  ASSERT_TRUE(runner.advanceUntil([&] { return !trace.ofKind("ending").empty(); }, 5));
  EXPECT_NEAR(runner.now() - start, 1.5, kSameFrame);
  EXPECT_EQ(trace.ofKind("ending")[0].fields["ending"].asInt(), 0);
}

TEST_F(PageTimelineTest, StagingsLeaveWhatLaterPagesLookUp) {
  PlayScene* play = enter(Situation::Start);
  runner.advance(6);
  ASSERT_GE(timeToText(play, "start", 6), 0);
  Node* items = nullptr;
  for (const auto& child : play->getChildren()) {
    if (child->getLocalZOrder() == 2 && !dynamic_cast<Sprite*>(child.get())) items = child.get();
  }
  ASSERT_NE(items, nullptr);
  Node* dog = items->getChildByTag(PlayScene::kPropTag);
  ASSERT_NE(dog, nullptr);
  EXPECT_EQ(dog->getPosition(), Vec2(160 - 70, 284 + 50));
  EXPECT_FLOAT_EQ(dog->getScaleX(), 0.8f);
  ASSERT_GE(timeToText(play, "start", 7), 0);
  EXPECT_EQ(dog->getPosition(), Vec2(160 + 70, 284 + 50)) << "the lunge ends right of centre";
}

}  // namespace
}  // namespace playtest
