// What a frame costs the engine: stepping many running actions, a few endless trembles,
// and a frame in which nothing moves. Run: build/bench/engine_bench

#include <benchmark/benchmark.h>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Layer.h"
#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"
#include "engine/runtime/Director.h"

namespace {

using namespace engine;

// The frames advance by this fixed step rather than by measured time, so the timed loops put the
// same action time through the engine whatever the machine's speed. A tremble round of 0.1 s spans
// six such frames.
constexpr double kFrame = 1.0 / 60.0;

// The director is shared by all the benchmarks in the process, so each one begins with a reset and
// its own scene. It is handed the address of a renderer that lives on the benchmark's stack, which
// is why each benchmark resets it again before returning.
Layer* freshStage(CountingRenderer& renderer) {
  setLogLevel(LogLevel::Error);
  Director* director = Director::getInstance();
  director->reset();
  director->setDesignResolutionSize(320, 568);
  director->setRenderer(&renderer);
  Scene* scene = Scene::create();
  Layer* layer = Layer::create();
  scene->addChild(layer);
  director->runWithScene(scene);
  return layer;
}

// Both moves go to absolute points, so the node comes back to `at` exactly and does not drift over
// many rounds. `at` should be where the node already stands.
Action* tremble(const Vec2& at) {
  return RepeatForever::create(
      Sequence::create({MoveTo::create(0.05, Vec2(at.x, at.y + 5)), MoveTo::create(0.05, at)}));
}

// Five endless actions a node, of the kinds the page scripts use.
void addBusyNodes(Layer* layer, int nodes) {
  for (int i = 0; i < nodes; ++i) {
    Sprite* sprite = Sprite::create();
    // Spreads the nodes inside the 320 x 568 stage: node 199 lands at x 199 and y 597 % 568 = 29.
    const Vec2 at(static_cast<float>(i % 320), static_cast<float>(i * 3 % 568));
    sprite->setPosition(at);
    layer->addChild(sprite);
    sprite->runAction(tremble(at));
    sprite->runAction(RepeatForever::create(
        Sequence::create({RotateTo::create(0.3, 90), RotateTo::create(0.3, 0)})));
    sprite->runAction(RepeatForever::create(
        Sequence::create({ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.2, 1.0f)})));
    sprite->runAction(RepeatForever::create(
        Sequence::create({FadeTo::create(0.5, 100), FadeTo::create(0.5, 255)})));
    // The empty call-back still goes through ActionManager::invokeCallback, so that path is part
    // of the measured cost while no new actions are started.
    sprite->runAction(
        RepeatForever::create(Sequence::create({Delay::create(0.25), CallFunc::create([] {})})));
  }
}

// The inverted rate gives seconds per action: 600 iterations of 1000 actions in 0.3 s come out as
// 0.5 microseconds. `actions` has to match what the caller put on the stage, and the call belongs
// after the timed loop, when the iteration count is final.
void reportPerAction(benchmark::State& state, int actions) {
  state.counters["actions"] = actions;
  state.counters["per_action"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * actions,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameWithThousandActionsOnTwoHundredNodes(benchmark::State& state) {
  CountingRenderer renderer;
  addBusyNodes(freshStage(renderer), 200);
  for (auto _ : state)
    Director::getInstance()->mainLoop(kFrame);
  // 200 nodes with five actions each; change this number together with addBusyNodes or the node
  // count.
  reportPerAction(state, 1000);
  Director::getInstance()->reset();
}
BENCHMARK(BM_FrameWithThousandActionsOnTwoHundredNodes);

void BM_SchedulerOnlyThousandActions(benchmark::State& state) {
  CountingRenderer renderer;
  addBusyNodes(freshStage(renderer), 200);
  // Calls the scheduler directly instead of through mainLoop, on the same stage as the benchmark
  // above, so the two results can be compared.
  Scheduler& scheduler = Director::getInstance()->getScheduler();
  for (auto _ : state)
    scheduler.update(kFrame);
  reportPerAction(state, 1000);
  Director::getInstance()->reset();
}
BENCHMARK(BM_SchedulerOnlyThousandActions);

void BM_FrameWithTenEndlessTrembles(benchmark::State& state) {
  CountingRenderer renderer;
  Layer* layer = freshStage(renderer);
  for (int i = 0; i < 10; ++i) {
    Sprite* sprite = Sprite::create();
    sprite->setPosition(30.0f * i, 100);
    layer->addChild(sprite);
    // The tremble takes its rest point from the sprite, so the position must be set first.
    sprite->runAction(tremble(sprite->getPosition()));
  }
  for (auto _ : state)
    Director::getInstance()->mainLoop(kFrame);
  reportPerAction(state, 10);
  Director::getInstance()->reset();
}
BENCHMARK(BM_FrameWithTenEndlessTrembles);

void BM_IdleFrame(benchmark::State& state) {
  CountingRenderer renderer;
  Layer* layer = freshStage(renderer);
  for (int i = 0; i < 200; ++i)
    layer->addChild(Sprite::create());
  // One untimed frame lets the new stage be handled before the count is taken, so frames_drawn
  // covers the timed loop alone. It is a total, not a number per iteration.
  Director::getInstance()->mainLoop(kFrame);
  const long drawnBefore = renderer.frames;
  for (auto _ : state)
    Director::getInstance()->mainLoop(kFrame);
  state.counters["frames_drawn"] = static_cast<double>(renderer.frames - drawnBefore);
  Director::getInstance()->reset();
}
BENCHMARK(BM_IdleFrame);

}  // namespace

BENCHMARK_MAIN();
