// Lifetimes that cannot go wrong: clean-up stops what runs in a subtree, call-backs never
// outlive the scene they point into, and a call-back may tear down its own node. ASan and
// LeakSanitizer watch every one of these in the sanitizer build.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Sprite.h"
#include "engine/runtime/Transition.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

// Counts live instances, so a test can see that a scene really went away.
struct CountedLayer : Layer {
  static int alive;
  CountedLayer() { ++alive; }
  ~CountedLayer() override { --alive; }
  int calls = 0;
};
int CountedLayer::alive = 0;

Scene* sceneWith(Layer* layer, const char* name) {
  Scene* scene = Scene::create();
  scene->setName(name);
  scene->addChild(layer);
  return scene;
}

class LifetimeTest : public EngineTest {};

TEST_F(LifetimeTest, RemovingWithCleanupStopsTheNodeAndItsChildren) {
  Layer* layer = startScene();
  Node* parent = Node::create();
  Sprite* child = Sprite::create("hero.png");
  parent->addChild(child);
  layer->addChild(parent);
  int fired = 0;
  parent->runAction(Sequence::create({Delay::create(0.2), CallFunc::create([&] { ++fired; })}));
  child->runAction(Sequence::create({Delay::create(0.2), CallFunc::create([&] { ++fired; })}));
  RefPtr<Node> keptParent(parent);
  RefPtr<Node> keptChild(child);

  layer->removeChild(parent, true);
  runner.advance(1.0);

  EXPECT_EQ(fired, 0);
  EXPECT_EQ(keptParent->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(keptChild->getNumberOfRunningActions(), 0u);
}

TEST_F(LifetimeTest, RemovingWithoutCleanupPausesActionsUntilTheNodeReturns) {
  Layer* layer = startScene();
  Sprite* sprite = Sprite::create("hero.png");
  layer->addChild(sprite);
  sprite->runAction(MoveTo::create(1.0, {100, 0}));
  runner.advance(0.5);
  RefPtr<Sprite> kept(sprite);
  layer->removeChild(sprite, false);
  runner.advance(5.0);
  EXPECT_NEAR(kept->getPositionX(), 50.0f, 0.01f);
  layer->addChild(sprite);
  runner.advance(0.5);
  EXPECT_FLOAT_EQ(kept->getPositionX(), 100.0f);
}

TEST_F(LifetimeTest, ReplacedSceneNeverRunsAPendingCallbackThatCapturedIt) {
  for (bool withFade : {false, true}) {
    SCOPED_TRACE(withFade ? "fade" : "at once");
    auto* first = makeAutoreleased<CountedLayer>();
    director()->replaceScene(sceneWith(first, "First"));
    runner.stepFrames(1);
    // The call-back captures the layer by pointer, as the game's scenes do.
    first->runAction(
        Sequence::create({Delay::create(2.0), CallFunc::create([first] { first->calls += 1; })}));
    runner.advance(0.5);

    Scene* second = sceneWith(Layer::create(), "Second");
    director()->replaceScene(withFade ? TransitionFade::create(0.5, second) : second);
    runner.advance(3.0);

    EXPECT_EQ(CountedLayer::alive, 0) << "the replaced scene was destroyed";
  }
}

TEST_F(LifetimeTest, CallbackMayRemoveItsOwnNode) {
  Layer* layer = startScene();
  Sprite* sprite = Sprite::create("hero.png");
  layer->addChild(sprite);
  bool after = false;
  sprite->runAction(Sequence::create({
      Delay::create(0.1),
      CallFunc::create([sprite] { sprite->removeFromParent(); }),
      CallFunc::create([&] { after = true; }),
  }));
  runner.advance(0.5);
  EXPECT_EQ(layer->getChildrenCount(), 0u);
  EXPECT_FALSE(after) << "the rest of a chain dies with its node";
}

TEST_F(LifetimeTest, CallbackMayStopAllActionsOfItsNodeAndStartNewOnes) {
  Layer* layer = startScene();
  Sprite* sprite = Sprite::create("hero.png");
  layer->addChild(sprite);
  sprite->runAction(RepeatForever::create(
      Sequence::create({MoveTo::create(0.05, {0, 5}), MoveTo::create(0.05, {0, 0})})));
  sprite->runAction(Sequence::create({
      Delay::create(0.3), CallFunc::create([sprite] {
        sprite->stopAllActions();
        sprite->runAction(MoveTo::create(0.2, {50, 50}));
      }),
      Place::create({-1, -1}),  // never reached: its chain was stopped
  }));
  runner.advance(1.0);
  EXPECT_EQ(sprite->getPosition(), Vec2(50, 50));
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(LifetimeTest, RefreshingAContainerFromACallbackOfOneOfItsChildren) {
  // The page scripts replace their prop container from call-backs that run on a prop.
  Layer* layer = startScene();
  RefPtr<Node> container(Node::create());
  layer->addChild(container.get(), 2);
  Sprite* prop = Sprite::create("hero.png");
  container->addChild(prop);
  int fresh = 0;
  prop->runAction(Sequence::create({Delay::create(0.1), CallFunc::create([&] {
                                      layer->removeChild(container.get(), true);
                                      container = Node::create();
                                      layer->addChild(container.get(), 2);
                                      ++fresh;
                                    })}));
  runner.advance(0.5);
  EXPECT_EQ(fresh, 1);
  EXPECT_EQ(container->getChildrenCount(), 0u);
}

TEST_F(LifetimeTest, NodesThatNeverEnterTheStageDoNotLeak) {
  // An endless action on a node off stage must not keep the node (and so itself) alive.
  const int before = CountedLayer::alive;
  for (int i = 0; i < 10; ++i) {
    CountedLayer* node = makeAutoreleased<CountedLayer>();
    node->runAction(RepeatForever::create(MoveTo::create(0.1, {1, 1})));
  }
  EXPECT_EQ(CountedLayer::alive, before + 10);
  runner.stepFrames(1);  // the pool drains
  EXPECT_EQ(CountedLayer::alive, before);
}

TEST_F(LifetimeTest, ActionCannotRunOnTwoNodesAtOnce) {
  Layer* layer = startScene();
  Sprite* a = Sprite::create("hero.png");
  Sprite* b = Sprite::create("hero.png");
  layer->addChild(a);
  layer->addChild(b);
  Action* move = MoveTo::create(0.5, {100, 0});
  a->runAction(move);
  b->runAction(move);
  EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine::testing
