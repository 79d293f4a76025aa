#pragma once
// Steps the actions of every running node once a frame.
//
// Invariants:
// - `targets_` holds exactly the nodes that are running and have at least one action.
//   They are raw pointers: a running node is retained by its parent or by the director, and
//   it leaves the list (onExit, stopAllActions, last action finished) before it can die.
// - While stepping, the node and the action being stepped are retained locally, so a
//   call-back that removes its own node, or stops its own action, is safe.
// - An action started during a frame's update is not stepped with that frame's full time:
//   if it was started inside a call-back, it is advanced by the time left in the frame after
//   the call-back (its lead); otherwise it waits for the next frame. An action started
//   between frames (touch handlers, scene set-up) is stepped first by the next frame.

#include <functional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace engine {

class ActionManager {
 public:
  void update(double dt);

  // Called by Node.
  void actionAdded(Node* target, Action* action);
  void sync(Node* target);
  void forget(Node* target);

  // Runs a call-back of an action that still had `lead` seconds of the frame to go.
  void invokeCallback(double lead, const std::function<void()>& callback);

  size_t activeTargetCount() const { return targets_.size(); }
  // The soonest of the running actions' timeUntilChange (in time-scaled seconds); infinity when
  // no action runs.
  double timeUntilChange() const;
  void reset();

 private:
  struct StartedInCallback {
    RefPtr<Node> target;
    RefPtr<Action> action;
    double lead;
  };

  void advance(Node* target, Action* action, double dt);
  // Debug builds: stops the process when the invariant above is broken.
  void checkRegistry() const;

  std::vector<Node*> targets_;
  std::vector<StartedInCallback> startedInCallback_;
  unsigned long frame_ = 0;
  bool updating_ = false;
  double lead_ = -1.0;  // negative: not inside a call-back
};

}  // namespace engine
