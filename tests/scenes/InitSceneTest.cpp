// The prologue: the two halves closing in on both window heights, the hero's fade, the text
// and "OK" at 1.6 s, and "OK" starting the first situation whatever was played before.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Label.h"
#include "engine/platform/store/UserDefault.h"
#include "native/CommonNative.h"
#include "native/RecordingHost.h"
#include "scenes/InitScene.h"
#include "tests/play/PlayTestFixture.h"

namespace {

using namespace engine;
using engine::testing::kFrame;
// Half a frame is the tolerance for times: the runner moves in whole frames, so an event on the
// expected frame passes and one a full frame early or late fails.
constexpr double kSameFrame = kFrame / 2;
// Every picture of the fixture is 80 design units high.
constexpr float kPictureHalfHeight = 40.0f;

class InitSceneTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    auto owned = std::make_unique<RecordingHost>();
    host = owned.get();
    CommonNative::setHost(std::move(owned));
    app.setSceneBuilder([this](SceneKind kind) -> Scene* {
      built.push_back(kind);
      Scene* next = Scene::create();
      next->setName("NextScene");
      return next;
    });
  }

  // The base teardown runs while the recorder is still installed. After setHost(nullptr) the host
  // pointer must no longer be used.
  void TearDown() override {
    PlayTest::TearDown();
    CommonNative::setHost(nullptr);
  }

  // The layer is taken as the scene's first child and cast without a check, so createScene has to
  // keep adding it first.
  InitScene* enterPrologue() {
    Scene* scene = InitScene::createScene();
    director()->runWithScene(scene);
    return static_cast<InitScene*>(scene->getChildren().front().get());
  }

  // Looks at direct children only and returns the first sprite whose texture has that name, or
  // null. The tests rely on the null to prove that a picture was not added.
  static Node* childWithPicture(Node* parent, const std::string& picture) {
    for (const auto& child : parent->getChildren()) {
      auto* sprite = dynamic_cast<Sprite*>(child.get());
      if (sprite && sprite->getTexture() && sprite->getTexture()->getName() == picture)
        return sprite;
    }
    return nullptr;
  }

  RecordingHost* host = nullptr;
  std::vector<SceneKind> built;
};

class InitHeightTest : public InitSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(InitHeightTest, HalvesStartEquallyFarAwayAndArriveTogether) {
  const float h = static_cast<float>(GetParam());
  director()->setDesignResolutionSize(320, h);
  const float cy = h * 0.5f;
  InitScene* prologue = enterPrologue();

  Node* header = childWithPicture(prologue, "play_header.png");
  if (h > 480) {
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getPosition(), Vec2(160, h - 22));
    EXPECT_EQ(header->getLocalZOrder(), InitScene::kHeaderZ);
  } else {
    EXPECT_EQ(header, nullptr);
  }
  EXPECT_EQ(prologue->getHero()->getPosition(), Vec2(160, cy + 80));
  EXPECT_EQ(prologue->getHero()->getOpacity(), 0);

  Sprite* lower = prologue->getLowerBackground();
  Sprite* upper = prologue->getUpperBackground();
  // The lower half starts at y -40 in the 568 window and at -84 in the 480 one. With ends at 162
  // and 118 the way is 202 units in both, and the upper half starts the same 202 above its own
  // end, at 714 or 670.
  const Vec2 lowerStart(160, h > 480 ? -kPictureHalfHeight : -kPictureHalfHeight - 44);
  const Vec2 lowerEnd(160, cy - 122), upperEnd(160, cy + 228);
  const Vec2 upperStart(160, upperEnd.y + (lowerEnd.y - lowerStart.y));
  EXPECT_EQ(lower->getPosition(), lowerStart);
  EXPECT_EQ(upper->getPosition(), upperStart);

  // Stops half a frame short of the delay, where neither half may have moved yet.
  runner.advance(InitScene::kStartDelay - kSameFrame);
  EXPECT_EQ(lower->getPosition(), lowerStart);
  EXPECT_EQ(upper->getPosition(), upperStart);

  runner.advance(InitScene::kCloseInSeconds / 2);
  EXPECT_GT(lower->getPositionY(), lowerStart.y);
  EXPECT_NEAR(lower->getPositionY() - lowerStart.y, upperStart.y - upper->getPositionY(), 0.01);

  // The exact comparison needs the move to finish on its end point without a rounding rest. The
  // time check reads the runner's clock as time since entry, so nothing may advance it before
  // enterPrologue.
  ASSERT_TRUE(runner.advanceUntil([&] { return lower->getPosition() == lowerEnd; }, 2));
  EXPECT_NEAR(runner.now(), InitScene::kStartDelay + InitScene::kCloseInSeconds, kSameFrame);
  EXPECT_EQ(upper->getPosition(), upperEnd);
}

// One height on each side of the h > 480 choice; 480 itself belongs to the side without a header.
INSTANTIATE_TEST_SUITE_P(WindowHeights, InitHeightTest, ::testing::Values(568, 480));

TEST_F(InitSceneTest, HeroFadesInThenTextAndOkComeAt1point6) {
  InitScene* prologue = enterPrologue();
  std::vector<std::string> calls;
  for (const auto& call : host->calls())
    calls.push_back(call.method);
  EXPECT_EQ(calls, (std::vector<std::string>{"trackView", "trackMbgad"}));
  EXPECT_EQ(std::get<std::string>(host->calls()[0].args[0]), "prologue_imp");
  EXPECT_EQ(std::get<std::string>(host->calls()[1].args[0]), "prologue_imp");

  // The two checks bracket the fade: still transparent just before 1.2 s, fully opaque half a
  // frame after 1.4 s.
  runner.advance(1.2 - kSameFrame);
  EXPECT_EQ(prologue->getHero()->getOpacity(), 0);
  runner.advance(0.2 + kFrame);
  EXPECT_EQ(prologue->getHero()->getOpacity(), 255);

  ASSERT_TRUE(runner.advanceUntil([&] { return !trace.ofKind("label").empty(); }, 2));
  const auto shown = trace.ofKind("label")[0];
  EXPECT_NEAR(shown.time, 1.6, kSameFrame);
  EXPECT_EQ(shown.fields["scene"].asString(), "InitScene");
  EXPECT_EQ(shown.fields["name"].asString(), "prologue_text");

  Label* text = nullptr;
  UIButtonOption* ok = nullptr;
  for (const auto& child : prologue->getChildren()) {
    if (!text) text = dynamic_cast<Label*>(child.get());
    if (!ok) ok = dynamic_cast<UIButtonOption*>(child.get());
  }
  ASSERT_NE(text, nullptr);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(text->getString(),
            "他的名字叫平田真悲剧平男\n圆圆的头就是萌点\n是拥有平凡人生的平凡青年。\n\u3000\n"
            "但是某一天\n他被迫在自己人生的岔路上\n进行二选一\n才能开辟未来。");
  EXPECT_EQ(shown.fields["text"].asString(), text->getString());
  TextStyle style;
  style.fontName = "Arial Rounded MT Bold";
  style.fontSize = 15;
  style.dimensions = Size(320, 180);
  style.horizontal = TextHAlignment::Center;
  style.vertical = TextVAlignment::Center;
  // The whole style is compared, so a field not set above must keep its default in the scene as
  // well.
  EXPECT_EQ(text->getStyle(), style);
  EXPECT_EQ(text->getColor(), Color3B::white());
  EXPECT_EQ(text->getPosition(), Vec2(160, 239));
  EXPECT_EQ(ok->getLabel()->getString(), "OK");
  EXPECT_EQ(ok->getPosition(), Vec2(160, 134));
}

TEST_F(InitSceneTest, OkStartsTheFirstSituationOnceWhateverWasPlayed) {
  // A situation other than the first is made current and marked as read, so that a button which
  // resumed earlier play would fail the checks at the end.
  app.currentSituation = Situation::Tokyo;
  app.setReadSituation("tokyo");
  enterPrologue();
  runner.tap({160, 134});
  runner.advance(1.0);
  EXPECT_TRUE(built.empty());  // nothing to tap before the text is there

  runner.advance(1.0);
  // The clock is at 2.0 s, past the 1.6 s at which the button appears. The second tap must not
  // build a second scene, hence the exact one-element list below.
  runner.tap({160, 134});
  runner.tap({160, 134});
  runner.advance(0.2);
  EXPECT_EQ(built, std::vector<SceneKind>{SceneKind::Play});
  EXPECT_EQ(app.currentSituation, Situation::Start);
}

}  // namespace
