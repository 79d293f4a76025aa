// The true end: one picture, tracked on entry, waiting for as long as it takes; the first
// touch anywhere fades it out and the fin result follows.

#include "engine/runtime/Transition.h"
#include "native/CommonNative.h"
#include "native/RecordingHost.h"
#include "scenes/TrueEndScene.h"
#include "tests/play/PlayTestFixture.h"

namespace {

using namespace engine;
using engine::testing::kFrame;
constexpr double kSameFrame = kFrame / 2;

// Fixture with a recording host and a builder that names the scene by its kind, so the name
// "ResultFinScene" tells a test that Fin was asked for.
class TrueEndSceneTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    CommonNative::setHost(std::make_unique<RecordingHost>());
    app.setSceneBuilder([](SceneKind kind) -> Scene* {
      Scene* next = Scene::create();
      next->setName(kind == SceneKind::Fin ? "ResultFinScene" : "OtherScene");
      return next;
    });
  }

  void TearDown() override {
    PlayTest::TearDown();
    CommonNative::setHost(nullptr);
  }

  TrueEndScene* enter() {
    Scene* scene = TrueEndScene::createScene();
    director()->runWithScene(scene);
    return static_cast<TrueEndScene*>(scene->getChildren().front().get());
  }

  // Null while the running scene is not a fade, which is what the wait in the touch test polls
  // for.
  TransitionFade* fade() { return dynamic_cast<TransitionFade*>(director()->getRunningScene()); }
};

TEST_F(TrueEndSceneTest, ShowsOnePictureTracksTheEntryAndWaitsIndefinitely) {
  // Taken before entry, so the two tracking calls made on entering are counted.
  const size_t before = trace.events.size();
  TrueEndScene* scene = enter();
  ASSERT_EQ(scene->getChildrenCount(), 1u);
  auto* picture = dynamic_cast<Sprite*>(scene->getChildByTag(TrueEndScene::kPictureTag));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getTexture()->getName(), "ending_all.png");
  // The middle of a 320 x 568 window.
  EXPECT_EQ(picture->getPosition(), Vec2(160, 284));
  EXPECT_EQ(picture->getLocalZOrder(), 0);

  const auto host = eventsSince(before, "host");
  ASSERT_EQ(host.size(), 2u);
  EXPECT_EQ(host[0].fields["method"].asString(), "trackView");
  EXPECT_EQ(host[0].fields["args"], Value(ValueArray{Value("trueend_imp")}));
  EXPECT_EQ(host[1].fields["method"].asString(), "trackMbgad");
  EXPECT_EQ(host[1].fields["args"], Value(ValueArray{Value("trueend_imp"), Value(""), Value("")}));
  EXPECT_TRUE(eventsSince(before, "bgm").empty()) << "no music of its own";

  runner.advance(120);
  // After two minutes the very same object must still be on screen, its picture undimmed.
  EXPECT_EQ(director()->getRunningScene()->getChildren().front().get(), scene);
  EXPECT_EQ(picture->getOpacity(), 255);
}

TEST_F(TrueEndSceneTest, FirstTouchAnywhereFadesThePictureThenTheFinResultFollows) {
  TrueEndScene* scene = enter();
  runner.advance(3);
  Node* picture = scene->getChildByTag(TrueEndScene::kPictureTag);
  const double touched = runner.now();
  // Close to a corner of the window and far from the picture's middle, to show that the touch is
  // not tied to one spot.
  runner.tap(Vec2(5, 560));
  ASSERT_TRUE(runner.advanceUntil([&] { return fade() != nullptr; }, 2));
  // The picture takes 0.5 s to fade, and the scene change starts only then, with the opacity at 0.
  // The 2 above is just the limit of the wait.
  EXPECT_NEAR(runner.now() - touched, 0.5, kSameFrame);
  EXPECT_EQ(picture->getOpacity(), 0);
  EXPECT_EQ(fade()->getIncoming()->getName(), "ResultFinScene");
  EXPECT_DOUBLE_EQ(fade()->getDuration(), 1.0);
}

}  // namespace
