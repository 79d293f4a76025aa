#pragma once
// Drives time inside the engine: each frame it scales the frame time by the time scale,
// steps every running action, then calls the per-frame step of the nodes that asked for one.
// The time scale is engine-wide (the ending's fast-forward sets it to 10).

#include <vector>

#include "engine/actions/ActionManager.h"

namespace engine {

class Node;

class Scheduler {
 public:
  explicit Scheduler(ActionManager& actions) : actions_(actions) {}

  void update(double dt);
  // Real seconds until an update could change anything: 0 while a node has a per-frame step,
  // infinity when nothing is scheduled at all (or time stands still, at time scale 0).
  double timeUntilNextStep() const;

  void setTimeScale(float scale);
  float getTimeScale() const { return timeScale_; }

  // Called by Node: keeps `updateTargets_` equal to the running nodes with an update step.
  void sync(Node* target);
  void forget(Node* target);
  void reset();

 private:
  ActionManager& actions_;
  std::vector<Node*> updateTargets_;  // raw for the same reason as ActionManager's targets
  float timeScale_ = 1.0f;
};

}  // namespace engine
