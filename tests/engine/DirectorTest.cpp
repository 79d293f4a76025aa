// Scene changes, the fade through black, the frame loop's order and its idle frames.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"
#include "engine/runtime/Transition.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

// A time that is off by one whole frame, about 0.0167 s, misses this tolerance of half a frame.
constexpr double kSameFrame = kFrame / 2;

// Records when its enter and leave steps run, and whether it was tapped.
struct ProbeLayer : Layer {
  // Negative until the step has run, so a test can also check that a scene was never entered or
  // has not left yet.
  double enteredAt = -1;
  double exitedAt = -1;
  int taps = 0;
  bool init() override {
    if (!Layer::init()) return false;
    TouchListener* listener = TouchListener::create();
    // Returning true claims the touch. The listener holds a plain pointer to the layer, so it must
    // not be called after the layer is gone.
    listener->onTouchBegan = [this](const Touch&) {
      ++taps;
      return true;
    };
    addTouchListener(listener);
    return true;
  }
  void onEnter() override {
    Layer::onEnter();
    enteredAt = Director::getInstance()->getTotalTime();
  }
  void onExit() override {
    Layer::onExit();
    exitedAt = Director::getInstance()->getTotalTime();
  }
};

// Holds its own references, so the times and taps can still be read after the director has dropped
// the scene.
struct Probe {
  RefPtr<ProbeLayer> layer;
  RefPtr<Scene> scene;
};

Probe makeProbe(const char* name) {
  Probe probe;
  probe.layer = makeAutoreleased<ProbeLayer>();
  probe.scene = Scene::create();
  probe.scene->setName(name);
  probe.scene->addChild(probe.layer.get());
  return probe;
}

class DirectorTest : public EngineTest {};

// The change is asked for at 0.5 s and happens at the end of the next frame, so the old layer
// leaves and the new one enters in that same frame. The first scene, by contrast, is running as
// soon as runWithScene returns.
TEST_F(DirectorTest, ReplaceSceneSwapsAtTheEndOfTheFrame) {
  Probe a = makeProbe("A");
  Probe b = makeProbe("B");
  director()->runWithScene(a.scene.get());
  EXPECT_EQ(director()->getRunningScene(), a.scene.get());
  runner.advance(0.5);
  director()->replaceScene(b.scene.get());
  EXPECT_EQ(director()->getRunningScene(), a.scene.get()) << "nothing changes mid-frame";
  runner.stepFrames(1);
  EXPECT_EQ(director()->getRunningScene(), b.scene.get());
  EXPECT_NEAR(a.layer->exitedAt, 0.5 + kFrame, kSameFrame);
  EXPECT_NEAR(b.layer->enteredAt, 0.5 + kFrame, kSameFrame);

  // Each scene that comes on stage leaves one trace record, the first one included, in the order
  // they were shown.
  const auto scenes = trace.ofKind("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0].fields["name"].asString(), "A");
  EXPECT_EQ(scenes[1].fields["name"].asString(), "B");
}

TEST_F(DirectorTest, FadeEntersTheNewSceneAtItsStartAndLeavesTheOldAtItsEnd) {
  Probe a = makeProbe("A");
  Probe b = makeProbe("B");
  director()->runWithScene(a.scene.get());
  runner.stepFrames(1);
  director()->replaceScene(TransitionFade::create(1.0, b.scene.get()));
  runner.stepFrames(1);  // the fade starts at the end of this frame
  const double start = runner.now();
  EXPECT_NEAR(b.layer->enteredAt, start, kSameFrame);
  EXPECT_TRUE(director()->isInTransition());

  // Touches are ignored while it fades.
  runner.advance(0.25);
  // One tap falls in the darkening half, at 0.25 s, and the next in the clearing half, at 0.75 s,
  // so both are covered.
  runner.tap({160, 284});
  runner.advance(0.5);
  runner.tap({160, 284});
  EXPECT_EQ(a.layer->taps + b.layer->taps, 0);
  EXPECT_LT(a.layer->exitedAt, 0) << "the old scene stays until the fade ends";

  runner.advance(0.25 + kFrame);
  EXPECT_FALSE(director()->isInTransition());
  EXPECT_EQ(director()->getRunningScene(), b.scene.get());
  EXPECT_NEAR(a.layer->exitedAt, start + 1.0, kSameFrame);
  // The same point now reaches the new layer, which shows that the earlier taps were ignored
  // because of the fade and not because they missed.
  runner.tap({160, 284});
  EXPECT_EQ(b.layer->taps, 1);
}

TEST_F(DirectorTest, FadeDarkensOverTheFirstHalfAndClearsOverTheSecond) {
  Probe a = makeProbe("A");
  Probe b = makeProbe("B");
  director()->runWithScene(a.scene.get());
  auto* fade = TransitionFade::create(1.0, b.scene.get());
  // Keeps the fade and its black child readable whatever the director does with its own reference.
  RefPtr<TransitionFade> keep(fade);
  director()->replaceScene(fade);
  // The change takes effect at the end of this frame, so the fade's time counts from here.
  runner.stepFrames(1);
  // Relies on the black cover being the fade's first child.
  Node* black = fade->getChildren().front().get();
  runner.advance(0.5);
  EXPECT_EQ(black->getOpacity(), 255);
  runner.advance(0.25);
  // Halfway through the clearing the opacity is 127.5, which may round either way.
  EXPECT_NEAR(black->getOpacity(), 128, 1);
}

TEST_F(DirectorTest, OutgoingSceneIsFrozenSoItsCallbacksCannotChangeTheScene) {
  Probe a = makeProbe("A");
  Probe b = makeProbe("B");
  Probe c = makeProbe("C");
  director()->runWithScene(a.scene.get());
  // A pending call-back of the old scene that would navigate elsewhere.
  Scene* cScene = c.scene.get();
  // The call-back is due at 0.3 s, in the middle of the fade that starts at about 0.1 s and lasts
  // 0.5 s. Were the old scene still running its actions, this request would wait for the fade's
  // end and then bring up C.
  a.layer->runAction(Sequence::create({Delay::create(0.3), CallFunc::create([cScene] {
                                         Director::getInstance()->replaceScene(
                                             TransitionFade::create(1.0, cScene));
                                       })}));
  runner.advance(0.1);
  director()->replaceScene(TransitionFade::create(0.5, b.scene.get()));
  // Long enough for the fade to B and, had it been asked for, a one-second fade to C to finish.
  runner.advance(3.0);
  EXPECT_EQ(director()->getRunningScene(), b.scene.get());
  EXPECT_LT(c.layer->enteredAt, 0);
}

TEST_F(DirectorTest, ChangeAskedForDuringAFadeWaitsForItsEnd) {
  Probe a = makeProbe("A");
  Probe b = makeProbe("B");
  Probe c = makeProbe("C");
  director()->runWithScene(a.scene.get());
  director()->replaceScene(TransitionFade::create(1.0, b.scene.get()));
  runner.stepFrames(1);
  const double start = runner.now();
  runner.advance(0.5);
  director()->replaceScene(c.scene.get());
  runner.advance(1.0);
  EXPECT_EQ(director()->getRunningScene(), c.scene.get());
  // The waiting change is carried out in the frame in which the fade ends: B, on stage since the
  // fade began, leaves in that frame and C enters.
  EXPECT_NEAR(c.layer->enteredAt, start + 1.0, kSameFrame);
  EXPECT_NEAR(b.layer->exitedAt, start + 1.0, kSameFrame);
}

TEST_F(DirectorTest, StoppedAnimationFreezesTimeUntilStartedAgain) {
  Layer* layer = startScene();
  Sprite* sprite = Sprite::create("hero.png");
  layer->addChild(sprite);
  sprite->runAction(MoveTo::create(1.0, {100, 0}));
  runner.advance(0.5);
  director()->stopAnimation();
  // While stopped, the runner's clock stands still too, so these ten seconds neither move the
  // sprite nor count towards its action.
  runner.advance(10.0);
  EXPECT_NEAR(runner.now(), 0.5, kSameFrame);
  EXPECT_NEAR(sprite->getPositionX(), 50.0f, 0.01f);
  director()->startAnimation();
  runner.advance(0.5);
  EXPECT_FLOAT_EQ(sprite->getPositionX(), 100.0f);
}

// The action is started before the task is posted, yet the task runs first, because the queue is
// emptied before actions are stepped. Posting only queues, so nothing has run before the frame.
TEST_F(DirectorTest, MainThreadTasksRunAtTheStartOfTheNextFrame) {
  Layer* layer = startScene();
  std::vector<std::string> order;
  layer->runAction(CallFunc::create([&] { order.push_back("action"); }));
  director()->getTaskQueue().post([&] { order.push_back("task"); });
  EXPECT_TRUE(order.empty());
  runner.stepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"task", "action"}));
}

TEST_F(DirectorTest, IdleFramesDrawNothing) {
  CountingRenderer renderer;
  director()->setRenderer(&renderer);
  Layer* layer = startScene();
  Sprite* sprite = Sprite::create("hero.png");
  layer->addChild(sprite);
  runner.stepFrames(1);
  EXPECT_EQ(director()->getDrawnFrames(), 1u);
  runner.stepFrames(59);
  EXPECT_EQ(director()->getDrawnFrames(), 1u) << "nothing moved";
  sprite->runAction(MoveTo::create(0.5, {10, 10}));
  runner.advance(1.0);
  // The move lasts 0.5 s, which is 30 frames; the other 30 frames of this second are idle again
  // and must not be drawn.
  EXPECT_EQ(director()->getDrawnFrames(), 1u + 30u) << "one drawn frame per frame of movement";
  // The sprite is the only thing on stage that draws, so there is one quad per drawn frame.
  EXPECT_EQ(renderer.quads, static_cast<long>(director()->getDrawnFrames()));
}

// Names the picture of every quad of every drawn frame.
struct PictureRecorder : Renderer {
  std::vector<std::vector<std::string>> frames;
  void beginFrame() override { frames.emplace_back(); }
  void drawQuad(const Texture* texture, const Vertex (&)[4]) override {
    // Adds to the list that beginFrame opened, so a frame must have begun before its first quad. A
    // quad without a texture is recorded under an empty name.
    frames.back().push_back(texture ? texture->getName() : "");
  }
  void pushClipRect(const Rect&) override {}
  void popClip() override {}
};

TEST_F(DirectorTest, ASceneChangeNeverShowsTheOldSceneAgain) {
  // The next scene is built by a call-back of the old one, off stage; the frame of the
  // change must show the new scene, and no frame may show the old one after the call-back.
  PictureRecorder renderer;
  director()->setRenderer(&renderer);
  for (const bool fade : {false, true}) {
    SCOPED_TRACE(fade ? "through a fade" : "at once");
    Layer* old = startScene("Old");
    old->addChild(Sprite::create("frame_a.png"));
    runner.stepFrames(2);
    // Drops the frames drawn before the change, so the first one recorded afterwards is the frame
    // of the change itself.
    renderer.frames.clear();
    old->runAction(CallFunc::create([fade] {
      Scene* next = Scene::create();
      next->addChild(Sprite::create("frame_b.png"));
      director()->replaceScene(fade ? static_cast<Scene*>(TransitionFade::create(0.5, next))
                                    : next);
    }));
    runner.stepFrames(1);
    ASSERT_EQ(renderer.frames.size(), 1u) << "the frame of the change is drawn once";
    // A fade's first frame is the old scene under no black yet; a plain change shows the
    // new scene at once.
    if (!fade) {
      const auto& shown = renderer.frames[0];
      EXPECT_NE(std::find(shown.begin(), shown.end(), "frame_b.png"), shown.end());
      EXPECT_EQ(std::find(shown.begin(), shown.end(), "frame_a.png"), shown.end());
    }
    // Outlasts the 0.5 s fade, so no change is still under way when the round ends.
    runner.advance(1.0);
  }
}

TEST_F(DirectorTest, ShowAllLetterboxesAndMapsWindowPointsToDesignUnits) {
  View& view = director()->getView();
  view.setDesignResolutionSize(320, 568);
  // The smaller of the two scales wins: 1080 / 568 is about 1.901 against 1080 / 320 = 3.375. The
  // picture is then about 608.5 pixels wide, with borders of about 235.8 on each side.
  view.setFrameSize(1080, 1080);  // a square window: borders left and right
  const Rect viewport = view.getViewportInPixels();
  EXPECT_FLOAT_EQ(viewport.size.height, 1080.0f);
  EXPECT_NEAR(viewport.size.width, 320.0f * 1080.0f / 568.0f, 0.01f);
  EXPECT_NEAR(viewport.origin.x, (1080.0f - viewport.size.width) / 2, 0.01f);
  // Window y counts down from the top and design y up from the bottom, so window y 0 becomes 568;
  // the left border is taken off x before scaling.
  const Vec2 topLeft = view.windowPointToDesign({viewport.origin.x, 0});
  EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
  EXPECT_NEAR(topLeft.y, 568.0f, 1e-3f);
  const Vec2 centre = view.windowPointToDesign({540, 540});
  EXPECT_NEAR(centre.x, 160.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 284.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
