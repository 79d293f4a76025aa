// Every action type reaches its end state in the frame its duration says, and chains keep
// exact time: left-over time flows through sequences, repeats and call-backs.

#include <cmath>
#include <functional>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

// Half a frame: a time within it names one frame and no other.
constexpr double kSameFrame = kFrame / 2;

// Actions advance only when the runner steps virtual frames, so a test decides exactly how much
// time passes. Each test starts with one sprite on the layer of a fresh scene, and its clock
// starts near zero, which lets single-run tests compare it directly with a duration.
class ActionTimingTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    layer = startScene();
    sprite = Sprite::create("hero.png");
    layer->addChild(sprite);
  }

  // Runs frames until the node has no action left; the virtual time then.
  double timeUntilIdle(Node* node, double limit = 30.0) {
    // The limit keeps an endless action from hanging the test. This is an EXPECT because gtest's
    // ASSERT macros can only be used in functions returning void; after a failure the current time
    // is still returned.
    EXPECT_TRUE(runner.advanceUntil([&] { return node->getNumberOfRunningActions() == 0; }, limit));
    return runner.now();
  }

  Layer* layer = nullptr;
  Sprite* sprite = nullptr;
};

// One row of the table below. The action is built by a factory when its row runs, after the sprite
// has been reset, and endsAt counts seconds from that moment, not from the start of the test.
struct ActionCase {
  const char* name;
  std::function<Action*()> make;
  double endsAt;
  std::function<void(Sprite*)> expectEndState;
};

TEST_F(ActionTimingTest, EveryActionTypeEndsInTheFrameOfItsDuration) {
  // Both frames must be cached under their names before the loop runs, because the Animate row
  // looks them up by name when its action is made and again when its end state is checked.
  SpriteFrameCache::instance().addSpriteFrame(
      SpriteFrame::create(TextureCache::instance().addImage("frame_a.png")), "a");
  SpriteFrameCache::instance().addSpriteFrame(
      SpriteFrame::create(TextureCache::instance().addImage("frame_b.png")), "b");
  bool called = false;

  const std::vector<ActionCase> cases = {
      {"MoveTo",
       [] {
         return MoveTo::create(0.4, {100, 50});
       },
       0.4, [](Sprite* s) { EXPECT_EQ(s->getPosition(), Vec2(100, 50)); }},
      {"JumpTo",
       [] {
         // Two hops of height 30 within 0.5 s. Each hop comes back down to the straight path, so
         // only the target position is left at the end.
         return JumpTo::create(0.5, {80, 0}, 30, 2);
       },
       0.5, [](Sprite* s) { EXPECT_EQ(s->getPosition(), Vec2(80, 0)); }},
      {"ScaleTo uniform", [] { return ScaleTo::create(0.3, 2.0f); }, 0.3,
       [](Sprite* s) {
         EXPECT_FLOAT_EQ(s->getScaleX(), 2.0f);
         EXPECT_FLOAT_EQ(s->getScaleY(), 2.0f);
       }},
      {"ScaleTo x/y mirrored", [] { return ScaleTo::create(0.3, -0.8f, 0.8f); }, 0.3,
       [](Sprite* s) {
         // The x scale runs from 1 through zero to -0.8, so the negative sign that mirrors the
         // sprite must survive to the end.
         EXPECT_FLOAT_EQ(s->getScaleX(), -0.8f);
         EXPECT_FLOAT_EQ(s->getScaleY(), 0.8f);
       }},
      {"RotateTo", [] { return RotateTo::create(0.2, 90); }, 0.2,
       [](Sprite* s) { EXPECT_FLOAT_EQ(s->getRotation(), 90.0f); }},
      {"FadeOut", [] { return FadeOut::create(0.5); }, 0.5,
       [](Sprite* s) { EXPECT_EQ(s->getOpacity(), 0); }},
      {"FadeIn",
       [] {
         // The reset leaves the sprite fully opaque, where a fade-in alone would prove nothing.
         // Fading out first gives it something to restore, and makes the row last 0.5 + 1.0 = 1.5
         // s.
         return Sequence::create({FadeOut::create(0.5), FadeIn::create(1.0)});
       },
       1.5, [](Sprite* s) { EXPECT_EQ(s->getOpacity(), 255); }},
      {"Place",
       [] {
         // Placing takes no time, but an action is only stepped when a frame runs, so it ends one
         // frame after the start.
         return Place::create({7, 9});
       },
       kFrame, [](Sprite* s) { EXPECT_EQ(s->getPosition(), Vec2(7, 9)); }},
      {"Delay", [] { return Delay::create(0.7); }, 0.7, [](Sprite*) {}},
      {"CallFunc", [&] { return CallFunc::create([&] { called = true; }); }, kFrame,
       [&](Sprite*) { EXPECT_TRUE(called); }},
      {"Sequence",
       [] {
         return Sequence::create({MoveTo::create(0.4, {10, 0}), Delay::create(0.2)});
       },
       0.6, [](Sprite* s) { EXPECT_EQ(s->getPosition(), Vec2(10, 0)); }},
      {"Spawn ends with its longest member",
       [] {
         // The move is over at 0.3 s, and its position must still hold when the rotation ends at
         // 0.5 s.
         return Spawn::create({MoveTo::create(0.3, {5, 5}), RotateTo::create(0.5, 45)});
       },
       0.5,
       [](Sprite* s) {
         EXPECT_EQ(s->getPosition(), Vec2(5, 5));
         EXPECT_FLOAT_EQ(s->getRotation(), 45.0f);
       }},
      {"Repeat(10) of a 0.1 s pair",
       [] {
         // Each move takes 3 frames, a pair 6 and ten pairs 60, which is exactly 1 s. A frame lost
         // at each change of round would show up as a clear delay.
         return Repeat::create(
             Sequence::create({MoveTo::create(0.05, {0, 5}), MoveTo::create(0.05, {0, 0})}), 10);
       },
       1.0, [](Sprite* s) { EXPECT_EQ(s->getPosition(), Vec2(0, 0)); }},
      {"EaseBackIn",
       [] {
         return EaseBackIn::create(MoveTo::create(0.2, {70, 0}));
       },
       0.2, [](Sprite* s) { EXPECT_EQ(s->getPosition(), Vec2(70, 0)); }},
      {"Animate stays on its last frame",
       [] {
         // Each picture lasts 7.5 frames, so the change falls inside a frame, yet both together
         // end on frame 15. The sprite must keep "b" rather than return to the picture it had
         // before.
         return Animate::create(Animation::createWithFrameNames({"a", "b"}, 0.125));
       },
       0.25,
       [](Sprite* s) {
         EXPECT_EQ(s->getSpriteFrame(), SpriteFrameCache::instance().getSpriteFrameByName("b"));
       }},
  };

  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one sprite, so whatever the row before changed is put back first; the
    // mirrored scale, for example, would otherwise leak into the rotation row.
    sprite->setPosition(0, 0);
    sprite->setScale(1.0f);
    sprite->setRotation(0);
    sprite->setOpacity(255);
    // The clock runs on from row to row, so each duration is measured from its own start.
    const double start = runner.now();
    sprite->runAction(c.make());
    EXPECT_NEAR(timeUntilIdle(sprite) - start, c.endsAt, kSameFrame);
    c.expectEndState(sprite);
  }
}

// Each move is 3 frames long. If every hand-over cost one frame, the chain would take 80 frames,
// about 1.33 s, instead of 60.
TEST_F(ActionTimingTest, TwentyShortMovesEndAtOneSecond) {
  std::vector<Action*> moves;
  for (int i = 1; i <= 20; ++i)
    moves.push_back(MoveTo::create(0.05, {i * 10.0f, 0}));
  sprite->runAction(Sequence::createWithActions(moves));
  EXPECT_NEAR(timeUntilIdle(sprite), 1.0, kSameFrame);
  EXPECT_EQ(sprite->getPosition(), Vec2(200, 0));
}

TEST_F(ActionTimingTest, CallbackAfterMoveAndDelayRunsAtTheirSum) {
  // A negative time means the call-back never ran, so that case fails the comparison too.
  double calledAt = -1;
  sprite->runAction(Sequence::create({MoveTo::create(0.4, {50, 50}), Delay::create(0.2),
                                      CallFunc::create([&] { calledAt = runner.now(); })}));
  runner.advance(1.0);
  EXPECT_NEAR(calledAt, 0.6, kSameFrame);
}

TEST_F(ActionTimingTest, ASpawnHandsOnTheLeftOverOfItsLastMemberToEnd) {
  // The 0.30 s delay ends at 18/60 s, the 0.31 s one in the next frame with 0.0067 s to
  // spare. The spawn hands on those 0.0067 s (not the whole frame that the member finished
  // before would give back), so the 0.01 s delay ends in the frame holding 0.32 s.
  double calledAt = -1;
  // The longer delay is listed first, so the member that ends last is not the last in the list,
  // and the left-over cannot simply be taken from the final entry.
  sprite->runAction(
      Sequence::create({Spawn::create({Delay::create(0.31), Delay::create(0.30)}),
                        Delay::create(0.01), CallFunc::create([&] { calledAt = runner.now(); })}));
  runner.advance(0.5);
  // Frame 19 would mean too much time was handed on: a whole frame of 0.0167 s would cover the
  // 0.01 s delay at once.
  EXPECT_NEAR(calledAt, 20 * kFrame, kSameFrame);
}

TEST_F(ActionTimingTest, ChainsAcrossCallbacksKeepExactTime) {
  // Eight hops of 0.125 s (7.5 frames each), every hop started by the previous one's
  // call-back on another node. Without the call-backs' left-over time each hop would start a
  // fraction of a frame late, and eight of them would end a whole frame or more behind.
  Sprite* other = Sprite::create("hero.png");
  layer->addChild(other);
  double finishedAt = -1;
  // The function captures itself by reference to start the next hop, so it must outlive the
  // call-backs; the runner therefore advances inside this test. The count is captured by value
  // because the call that set it has returned by then.
  std::function<void(int)> hop = [&](int left) {
    // Even counts move the sprite and odd ones the other node, so hop 8 runs on the sprite, hop 7
    // on the other, and each hand-over crosses between nodes.
    Node* mover = (left % 2 == 0) ? static_cast<Node*>(sprite) : other;
    mover->runAction(
        Sequence::create({MoveTo::create(0.125, {left * 1.0f, 0}), CallFunc::create([&, left] {
                            if (left > 1) {
                              hop(left - 1);
                            } else {
                              finishedAt = runner.now();
                            }
                          })}));
  };
  hop(8);
  runner.advance(2.0);
  // Hops rounded up to whole frames would take 8 frames each, 64 in all, and finish at about 1.067
  // s.
  EXPECT_NEAR(finishedAt, 1.0, kSameFrame);
}

// The chain started first has the longer delay, so the order of the calls must follow their times
// and not the order in which the chains were started.
TEST_F(ActionTimingTest, TwoChainsStartedTogetherRunSideBySide) {
  Sprite* other = Sprite::create("hero.png");
  layer->addChild(other);
  std::vector<std::pair<char, double>> calls;
  sprite->runAction(Sequence::create({Delay::create(0.3), CallFunc::create([&] {
                                        calls.push_back({'a', runner.now()});
                                      })}));
  other->runAction(Sequence::create({Delay::create(0.2), CallFunc::create([&] {
                                       calls.push_back({'b', runner.now()});
                                     })}));
  runner.advance(0.5);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].first, 'b');
  EXPECT_NEAR(calls[0].second, 0.2, kSameFrame);
  EXPECT_NEAR(calls[1].second, 0.3, kSameFrame);
}

TEST_F(ActionTimingTest, EaseBackInDrawsBackBeforeItGoes) {
  sprite->setPosition(0, 0);
  sprite->runAction(EaseBackIn::create(MoveTo::create(0.2, {70, 0})));
  float lowest = 0;
  // Stepping one frame at a time lets the lowest position be caught while it lasts; a single long
  // advance would only see the end.
  while (sprite->getNumberOfRunningActions() > 0) {
    runner.stepFrames(1);
    lowest = std::fmin(lowest, sprite->getPositionX());
  }
  // The curve t * t * (2.70158 * t - 1.70158) is lowest near t = 0.42, at about -0.1, so a move of
  // 70 draws back about 7 units. The bound of -2 leaves room for where the frames fall.
  EXPECT_LT(lowest, -2.0f);
  EXPECT_FLOAT_EQ(EaseBackIn::ease(0.5f), 0.25f * (2.70158f * 0.5f - 1.70158f));
  EXPECT_FLOAT_EQ(sprite->getPositionX(), 70.0f);
}

TEST_F(ActionTimingTest, JumpPeaksHalfwayThroughEachHop) {
  sprite->setPosition(0, 0);
  sprite->runAction(JumpTo::create(1.0, {100, 0}, 40, 1));
  runner.advance(0.5);
  EXPECT_NEAR(sprite->getPositionX(), 50.0f, 0.01f);
  EXPECT_NEAR(sprite->getPositionY(), 40.0f, 0.01f);
}

// From 0 to 270 degrees the short way is 90 degrees backwards, so halfway the sprite stands at
// -45. At the end the rotation reads 270 as asked, not the equal angle -90.
TEST_F(ActionTimingTest, RotateToTurnsTheShortWay) {
  sprite->runAction(RotateTo::create(1.0, 270));
  runner.advance(0.5);
  EXPECT_NEAR(sprite->getRotation(), -45.0f, 0.01f);
  runner.advance(0.5);
  EXPECT_FLOAT_EQ(sprite->getRotation(), 270.0f);
}

TEST_F(ActionTimingTest, AnimateShowsEachFrameForItsDelay) {
  SpriteFrameCache& frames = SpriteFrameCache::instance();
  frames.addSpriteFrame(SpriteFrame::create(TextureCache::instance().addImage("frame_a.png")), "a");
  frames.addSpriteFrame(SpriteFrame::create(TextureCache::instance().addImage("frame_b.png")), "b");
  sprite->runAction(RepeatForever::create(
      Animate::create(Animation::createWithFrameNames({"a", "b", "a"}, 0.1))));
  // The times lie in the middle of each 0.1 s picture, away from the changes. One round lasts 0.3
  // s, so 0.25 is the last "a" of the first round and 0.35 the first "a" of the second.
  const std::vector<std::pair<double, const char*>> expected = {
      {0.05, "a"}, {0.15, "b"}, {0.25, "a"}, {0.35, "a"}, {0.45, "b"}};
  double at = 0;
  for (const auto& [time, name] : expected) {
    runner.advance(time - at);
    at = time;
    EXPECT_EQ(sprite->getSpriteFrame(), frames.getSpriteFrameByName(name)) << "at " << time;
  }
}

TEST_F(ActionTimingTest, TimeScaleTenMakesAFourteenSecondMoveTakeOnePointFour) {
  director()->getScheduler().setTimeScale(10.0f);
  sprite->runAction(MoveTo::create(14.0, {300, 0}));
  // The action sees ten times the time while the runner's clock does not: 14 / 10 = 1.4 s.
  EXPECT_NEAR(timeUntilIdle(sprite), 1.4, kSameFrame);
  ASSERT_EQ(trace.ofKind("timescale").size(), 1u);
  EXPECT_DOUBLE_EQ(trace.ofKind("timescale")[0].fields["value"].asReal(), 10.0);
}

TEST_F(ActionTimingTest, TimeScaleAlsoScalesDelaysAndPerFrameSteps) {
  struct Ticker : Node {
    double seen = 0;
    void update(float dt) override { seen += dt; }
  };
  auto* ticker = makeAutoreleased<Ticker>();
  layer->addChild(ticker);
  ticker->scheduleUpdate();
  double calledAt = -1;
  sprite->runAction(
      Sequence::create({Delay::create(5.0), CallFunc::create([&] { calledAt = runner.now(); })}));
  // The scale is set after both the action and the update were started, and must reach them all
  // the same.
  director()->getScheduler().setTimeScale(10.0f);
  runner.advance(1.0);
  EXPECT_NEAR(calledAt, 0.5, kSameFrame);
  // Sixty frames of 10/60 s each add up to 10 s. The tolerance absorbs the rounding of the float
  // steps.
  EXPECT_NEAR(ticker->seen, 10.0, 1e-3);
}

TEST_F(ActionTimingTest, EndlessTrembleKeepsReturningToItsBase) {
  sprite->setPosition(100, 100);
  sprite->runAction(RepeatForever::create(
      Sequence::create({MoveTo::create(0.05, {100, 105}), MoveTo::create(0.05, {100, 100})})));
  runner.advance(10.0);
  // A round takes 0.1 s, so 10 s is exactly 100 rounds and ends at the base. Any time lost between
  // rounds would leave the sprite somewhere on its way.
  EXPECT_EQ(sprite->getPosition(), Vec2(100, 100));
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
  runner.advance(0.05);
  EXPECT_NEAR(sprite->getPositionY(), 105.0f, 1e-3);
}

// A call-back takes no time, so a repeat that kept spending the frame's left-over time on it would
// never leave the frame. One round per frame is the rule.
TEST_F(ActionTimingTest, RepeatForeverOfACallbackRunsOncePerFrame) {
  int calls = 0;
  sprite->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
  runner.stepFrames(5);
  EXPECT_EQ(calls, 5);
}

TEST_F(ActionTimingTest, MoveStartsFromWhereTheNodeIsWhenItsStepBegins) {
  sprite->setPosition(0, 0);
  sprite->runAction(Sequence::create({Delay::create(0.5), MoveTo::create(0.5, {100, 0})}));
  runner.advance(0.25);
  sprite->setPosition(50, 0);  // moved by someone else before the move's turn
  runner.advance(0.5);
  // The move begins at 0.5 s from x = 50 and is half done at 0.75 s: 50 + (100 - 50) / 2 = 75. A
  // start remembered from when the action was created would give 50.
  EXPECT_NEAR(sprite->getPositionX(), 75.0f, 0.01f);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(ActionTimingTest, FloatDurationsEndInTheirOwnFrame) {
  // 0.4f and 0.2f are a hair above 0.4 and 0.2; they must not cost a frame.
  const float walk = 0.4f, pause = 0.2f;
  double calledAt = -1;
  sprite->runAction(Sequence::create({MoveTo::create(walk, {240, 364}), Delay::create(pause),
                                      CallFunc::create([&] { calledAt = runner.now(); })}));
  runner.advance(1.0);
  // The two floats together exceed 0.6 by about 0.000000009 s. Counting that as unfinished would
  // push the call-back to frame 37, at about 0.617 s, outside the tolerance.
  EXPECT_NEAR(calledAt, 0.6, kSameFrame);
}

}  // namespace
}  // namespace engine::testing
