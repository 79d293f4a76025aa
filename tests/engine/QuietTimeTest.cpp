// How long the engine may sleep: each action says how long it stays still, composites pass on
// what their running member says, and the director adds what else makes a frame necessary.
// Times are virtual; a promise that is too long would freeze a picture, one too short only
// costs a wake-up, so the cases check both the value and that nothing changes before it.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Display.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

class QuietTimeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    layer = startScene();
    sprite = Sprite::create("hero.png");
    layer->addChild(sprite);
    for (const char* name : {"a", "b", "c"}) {
      SpriteFrameCache::instance().addSpriteFrame(SpriteFrame::create(Texture::create(8, 8, name)),
                                                  name);
    }
    runner.stepFrames(2);  // the scene's entrance drawn
  }

  double quiet() const { return director()->timeUntilNextFrame(); }

  Layer* layer = nullptr;
  Sprite* sprite = nullptr;
};

struct QuietCase {
  const char* name;
  std::function<Action*()> make;
  double after;     // virtual seconds run before asking
  double expected;  // what timeUntilNextFrame answers then
};

TEST_F(QuietTimeTest, EachActionSaysHowLongItStaysStill) {
  auto walk = [](double perFrame, unsigned loops = 1) {
    return Animate::create(Animation::createWithFrameNames({"a", "b", "c"}, perFrame, loops));
  };
  const std::vector<QuietCase> cases = {
      {"a delay, part gone", [] { return Delay::create(2.0); }, 0.5, 1.5},
      {"a delay then a call-back",
       [] {
         return Sequence::create({Delay::create(1.0), CallFunc::create([] {})});
       },
       0.25, 0.75},
      {"a move changes every frame",
       [] {
         return MoveTo::create(1.0, {10, 10});
       },
       0.25, 0.0},
      {"a delay then a move: still until the move",
       [] {
         return Sequence::create({Delay::create(0.5), MoveTo::create(1.0, {10, 10})});
       },
       0.2, 0.3},
      {"side by side: the sooner",
       [] {
         return Spawn::create({Delay::create(1.0), Delay::create(0.4)});
       },
       0.1, 0.3},
      {"a frame animation: until its next frame", [&] { return walk(0.125); }, 0.05, 0.075},
      {"a frame animation looping for ever", [&] { return RepeatForever::create(walk(0.1)); }, 0.33,
       0.07},
      {"a repeated delay", [] { return Repeat::create(Delay::create(0.5), 3); }, 0.6, 0.4},
  };
  for (const QuietCase& c : cases) {
    SCOPED_TRACE(c.name);
    sprite->stopAllActions();
    runner.stepFrames(1);
    sprite->runAction(c.make());
    runner.advance(c.after);
    EXPECT_NEAR(quiet(), c.expected, kFrame) << "after " << runner.now();
  }
}

// The promise holds: nothing is drawn and no call-back runs before it is up.
TEST_F(QuietTimeTest, NothingChangesBeforeTheQuietTimeIsUp) {
  bool called = false;
  sprite->runAction(
      Sequence::create({Delay::create(0.5), CallFunc::create([&] { called = true; }),
                        Animate::create(Animation::createWithFrameNames({"a", "b"}, 0.25))}));
  runner.stepFrames(1);
  const unsigned long drawn = director()->getDrawnFrames();
  const double wait = quiet();
  ASSERT_GT(wait, 0.4);
  runner.advance(wait - kFrame);
  EXPECT_FALSE(called);
  EXPECT_EQ(director()->getDrawnFrames(), drawn);
  runner.advance(2 * kFrame);
  EXPECT_TRUE(called);
}

TEST_F(QuietTimeTest, TheDirectorWakesForWhatElseMakesAFrame) {
  EXPECT_EQ(quiet(), kNever) << "nothing scheduled at all";

  Display::requestRedraw();
  EXPECT_EQ(quiet(), 0.0) << "a redraw asked for";
  runner.stepFrames(1);

  director()->getTaskQueue().post([] {});
  EXPECT_EQ(quiet(), 0.0) << "a main-thread task waiting";
  runner.stepFrames(1);

  Node* ticker = Node::create();
  layer->addChild(ticker);
  ticker->scheduleUpdate();
  EXPECT_EQ(quiet(), 0.0) << "a per-frame step";
  ticker->unscheduleUpdate();
  runner.stepFrames(1);

  director()->replaceScene(Scene::create());
  EXPECT_EQ(quiet(), 0.0) << "a scene change queued";
  runner.stepFrames(2);

  Node* timer = Node::create();
  director()->getRunningScene()->addChild(timer);
  timer->runAction(Delay::create(1.0));
  runner.stepFrames(1);
  director()->getScheduler().setTimeScale(4.0f);
  EXPECT_NEAR(quiet(), (1.0 - kFrame) / 4, 1e-9) << "fast-forward shortens the real wait";
  director()->getScheduler().setTimeScale(0.0f);
  EXPECT_EQ(quiet(), kNever) << "time standing still";
  director()->getScheduler().setTimeScale(1.0f);
  timer->setTreePaused(true);
  EXPECT_EQ(quiet(), kNever) << "a paused node's actions wait for it";
  timer->setTreePaused(false);

  director()->stopAnimation();
  EXPECT_EQ(quiet(), kNever) << "in the background";
  director()->startAnimation();
}

}  // namespace
}  // namespace engine::testing
