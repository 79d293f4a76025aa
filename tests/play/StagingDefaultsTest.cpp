// What a shared staging does with the members a page leaves out: most pages give only their
// picture and place and rely on the rest (own size, no sound, the item node kept, the usual
// timing), so a changed default would quietly restage all of them.

#include <functional>

#include "tests/play/TimelineFixture.h"

namespace playtest {
namespace {

using engine::testing::kFrame;
constexpr double kSameFrame = kFrame / 2;
constexpr int kMarkerTag = 7;

// tachikawa after its opening, its page 7 (nothing staged) shown, and a marker prop in the
// item node that a staging which keeps the item node leaves alone.
class StagingDefaultsTest : public SituationStage<Situation::Tachikawa, 11> {
 protected:
  void SetUp() override {
    SituationStage::SetUp();
    ASSERT_GE(run(7), 0);
    runner.advance(1);
    Sprite* marker = Sprite::create("item_marker.png");
    marker->setTag(kMarkerTag);
    play->items()->addChild(marker);
  }

  // The item-node sprite showing `picture`, or nullptr.
  Sprite* propShowing(const std::string& picture) const {
    for (const auto& child : play->items()->getChildren())
      if (pictureOf(child.get()) == picture) return static_cast<Sprite*>(child.get());
    return nullptr;
  }

  // Seconds from now until `done` is set, on the virtual clock; -1 when it never is.
  double secondsUntil(const bool& done, double limit = 5) {
    const double start = runner.now();
    if (!runner.advanceUntil([&] { return done; }, limit)) return -1;
    return runner.now() - start;
  }
};

TEST_F(StagingDefaultsTest, AnEntranceGivenOnlyItsPictureAndPlaceComesSilentlyAtItsOwnSize) {
  const float W = play->stageSize().width, H = play->stageSize().height;
  using Stage = std::function<void(PlayScene&, PlayScene::Step)>;
  const struct {
    const char* picture;
    Stage stage;
    Vec2 endsAt;
    double seconds;
    int tag;
    Sounds sounds;  // the staging's own, which no page can leave out
  } rows[] = {
      {"item_dog.png",
       [](PlayScene& stage, PlayScene::Step then) {
         PlayScene::EdgeEntrance dog;
         dog.picture = "item_dog.png";
         stage.edgeEntrance(dog, then);
       },
       Vec2(W / 2, H / 2),
       0.5,
       PlayScene::kPropTag,
       {"get.ogg"}},
      {"item_men_0.png",
       [](PlayScene& stage, PlayScene::Step then) {
         PlayScene::WalkerEntrance man;
         man.picture = "item_men_0.png";
         stage.walkerEntrance(man, then);
       },
       Vec2(W / 2, H / 2 + 80),
       0.3,
       PlayScene::kPropTag,
       {}},
      {"item_cat.png",
       [W, H](PlayScene& stage, PlayScene::Step then) {
         PlayScene::PopUp cat;
         cat.picture = "item_cat.png";
         cat.from = Vec2(W / 2, 0);
         cat.toY = H / 2;
         stage.popUp(cat, then);
       },
       Vec2(W / 2, H / 2),
       0.3,
       PlayScene::kPropTag,
       {}},
      {"item_kuri.png",
       [](PlayScene& stage, PlayScene::Step then) {
         PlayScene::ThrownObject chestnut;
         chestnut.picture = "item_kuri.png";
         stage.thrownObject(chestnut, then);
       },
       Vec2(play->hx() - 60, H / 2 + 110),
       0.2,
       Node::kInvalidTag,
       {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.picture);
    const size_t since = trace.events.size();
    bool done = false;
    row.stage(*play, [&done] { done = true; });
    EXPECT_NEAR(secondsUntil(done), row.seconds, kSameFrame) << "the staging's step";
    Sprite* arrived = propShowing(row.picture);
    ASSERT_NE(arrived, nullptr) << "in the item node";
    EXPECT_EQ(arrived->getPosition(), row.endsAt);
    EXPECT_FLOAT_EQ(arrived->getScaleX(), 1.0f);
    EXPECT_EQ(arrived->getTag(), row.tag);
    EXPECT_EQ(soundsSince(since), row.sounds);
    EXPECT_NE(prop(kMarkerTag), nullptr) << "the item node is kept";
    EXPECT_EQ(pictureOf(play->hero()), "chara_1.png") << "the hero keeps his picture";
  }
}

TEST_F(StagingDefaultsTest, AFallingObjectGivenOnlyItsPictureLandsOnHisHeadAndTheTextFollows) {
  const Vec2 hero = play->hero()->getPosition();
  const size_t since = trace.events.size();
  const double start = runner.now();
  PlayScene::FallingObject basin;
  basin.picture = "item_tarai.png";
  play->fallingObject(basin);
  // The drop takes 0.1 s, the text half a second more.
  ASSERT_TRUE(runner.advanceUntil([&] { return !eventsSince(since, "quiz").empty(); }, 5));
  EXPECT_NEAR(eventsSince(since, "quiz")[0].time - start, 0.6, kSameFrame);
  Sprite* thing = propShowing("item_tarai.png");
  ASSERT_NE(thing, nullptr) << "in the item node";
  EXPECT_EQ(thing->getPosition(), Vec2(hero.x, hero.y + 80));
  EXPECT_NE(propShowing("item_chi.png"), nullptr) << "the blood in the item node";
  EXPECT_EQ(soundsSince(since), Sounds{});
  EXPECT_EQ(pictureOf(play->hero()), "chara_1.png");
  EXPECT_NE(prop(kMarkerTag), nullptr);
}

TEST_F(StagingDefaultsTest, SignsAndClothesTakeTheirUsualTime) {
  const float H = play->stageSize().height;
  const size_t since = trace.events.size();
  const double start = runner.now();
  PlayScene::SignPairRise signs;
  signs.leftPicture = "item_shop_a.png";
  signs.rightPicture = "item_shop_b.png";
  signs.toY = H / 2;
  play->signPairRise(signs);
  EXPECT_TRUE(eventsSince(since, "quiz").empty()) << "no text as they start";
  runner.advance(1);
  const auto draws = eventsSince(since, "quiz");
  ASSERT_EQ(draws.size(), 2u) << "each arrival sets the text";
  for (const auto& draw : draws)
    EXPECT_NEAR(draw.time - start, 0.3, kSameFrame);

  PlayScene::ChangeOfClothes clothes;
  clothes.heroImage = "chara_12.png";
  bool back = false;
  play->changeOfClothes(clothes, [&back] { back = true; });
  // Down in 0.6 s, a breath, back up in 0.6 s, a breath.
  EXPECT_NEAR(secondsUntil(back), 1.6, kSameFrame);
}

}  // namespace
}  // namespace playtest
