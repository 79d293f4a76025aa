#pragma once
// Timed actions.
//
// Timing contract: an action is advanced by `step(dt)` once a frame with the time-scaled
// frame time. An action of duration d reaches its end state in the first step where its
// elapsed time is >= d (within kTimeEpsilon), and returns the part of dt it did not use.
// Composites hand that left-over time to what follows, so a chain of twenty 0.05 s moves
// ends at 1.0 s on the dot, and a call-back runs in the frame in which the action before it
// ends. Actions started inside a call-back are advanced by the call-back's left-over time in
// the same frame (see ActionManager), so chains across call-backs keep exact time as well.
//
// An action runs on one node at a time (`startWithTarget`); `stop()` detaches it, after
// which it does nothing. Composites check for that after every child step, because a
// call-back may stop its own action or destroy its target's subtree.

#include "engine/core/Ref.h"

namespace engine {

class Node;

// How close counts as "reached". Durations often arrive as floats (0.4f is 0.4000000060):
// ten microseconds absorbs that rounding and any summing of frame times, and is still far
// below a frame (16,667 microseconds), so nothing ever ends a frame early.
constexpr double kTimeEpsilon = 1e-5;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  virtual void startWithTarget(Node* target);
  // Advances by dt seconds; returns the left-over time once finished (0 otherwise).
  virtual double step(double dt) = 0;
  virtual void stop();

  bool isDone() const { return done_; }
  Node* getTarget() const { return target_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  // Total duration; infinite actions report a negative value.
  virtual double getDuration() const = 0;
  // How many seconds of (time-scaled) stepping from now change nothing that can be seen and
  // run no call-back, so the window may sleep that long. 0 (the safe answer, and the default)
  // for an action that changes something every step; a delay answers its remaining time, a
  // frame animation the time to its next frame.
  virtual double timeUntilChange() const { return 0.0; }

 protected:
  Node* target_ = nullptr;  // not retained: the target owns the action
  bool done_ = false;

 private:
  friend class ActionManager;
  int tag_ = kInvalidTag;
  unsigned long startFrame_ = 0;  // the ActionManager's frame count when it was started
};

// An action that maps its progress 0..1 onto its target. Easing wraps these.
class ActionInterval : public Action {
 public:
  bool initWithDuration(double duration);
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  double getDuration() const override { return duration_; }
  double getElapsed() const { return elapsed_; }

  // Progress t in 0..1 (an easing may pass values outside it).
  virtual void update(float t) = 0;

 protected:
  double duration_ = 0.0;
  double elapsed_ = 0.0;
};

// Happens at once: takes no time and hands the whole dt on.
class ActionInstant : public Action {
 public:
  double step(double dt) override;
  double getDuration() const override { return 0.0; }

 protected:
  virtual void execute() = 0;
};

}  // namespace engine
