// When each staged page shows its text, from the numbers its staging is made of, on the
// virtual clock; and what the stagings leave on the stage.

#include "tests/play/TimelineFixture.h"

namespace playtest {
namespace {

using engine::testing::kFrame;
constexpr double kSameFrame = kFrame / 2;

// Every situation's story with one place for all its pages; the fixture's own stage is start.
class PageTimelineTest : public TimelineStage<Situation::Start, 13> {
 protected:
  void adjust(std::vector<PageDraft>& pages) override {
    for (auto& page : pages)
      page.place = "start";
  }

  void SetUp() override {
    TimelineStage::SetUp();
    const struct {
      const char* name;
      int pages;
    } situations[] = {{"tachikawa", 11},   {"shinjuku", 13}, {"shibuya", 15},
                      {"daikanyama", 20},  {"yokohama", 23}, {"tokyo", 11},
                      {"tokyo_tower", 12}, {"asakusa", 16},  {"sky_tree", 21}};
    for (const auto& s : situations)
      writeSimpleStory(s.name, s.pages, s.name);
  }
};

// start and shibuya, whose pages have no file of their own, and the first page of three
// situations, which plays their opening again. shibuya 6 with the lady of page 1 there sets its
// text as she has sunk and again as the hero is back.
TEST_F(PageTimelineTest, StagedPagesShowTheirTextWhenTheirStagingSays) {
  expectTimelines(
      {
          {{}, 0, {0.0}},
          {{}, 1, {0.7}},
          {{}, 2, {0.0}},
          {{}, 3, {2.4}},
          {{}, 4, {1.6}},
          {{}, 5, {2.4}},
          {{}, 6, {2.1}},
          {{6}, 7, {0.2}},
          {{6}, 8, {0.4}},
          {{}, 9, {0.0}},
          {{6}, 10, {1.6}},
          {{}, 10, {1.6}},
          {{}, 11, {0.9}},
          {{}, 12, {0.0}},
      },
      Situation::Start);
  expectTimelines(
      {
          {{}, 1, {0.5}},
          {{1}, 2, {0.4}},
          {{}, 3, {1.8}},
          {{1}, 5, {0.6}},
          {{1}, 6, {1.3, 1.6}},
          {{}, 6, {1.6}},
          {{}, 7, {0.5}},
          {{}, 8, {2.1}},
          {{8}, 9, {1.4}},
          {{}, 10, {1.6}},
          {{}, 11, {0.5}},
          {{}, 12, {1.6}},
          {{12}, 13, {2.1}},
          {{12}, 14, {1.9}},
      },
      Situation::Shibuya);
  expectTimelines({{{}, 0, {4.6}}}, Situation::Tokyo);
  expectTimelines({{{}, 0, {4.9}}}, Situation::Asakusa);
  expectTimelines({{{}, 0, {4.6}}}, Situation::Shinjuku);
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
  restage(Situation::Shibuya);
  ASSERT_GE(timeToText(play, "shibuya", 12), 0);
  const double start = runner.now();
  play->setQuiz("shibuya", 14);
  play->drawSituation();
  ASSERT_TRUE(runner.advanceUntil([&] { return !trace.ofKind("ending").empty(); }, 5));
  EXPECT_NEAR(runner.now() - start, 1.5, kSameFrame);
  EXPECT_EQ(trace.ofKind("ending")[0].fields["ending"].asInt(), 0);
}

TEST_F(PageTimelineTest, StagingsLeaveWhatLaterPagesLookUp) {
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
