/*
 * Advances the actions and then the nodes' per-frame steps, both by frame time multiplied by one
 * time scale. sync() keeps the list of stepping nodes in line with each node's own flags, and
 * update() and timeUntilNextStep() both rely on that list.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/base/Trace.h"
#include "engine/core/Node.h"

namespace engine {

void Scheduler::update(double dt) {
  const double scaled = dt * static_cast<double>(timeScale_);
  actions_.update(scaled);
  // A step may list or forget nodes, so the loop walks a copy whose references keep them alive.
  // The flags are tested again because an earlier step may have stopped a later node.
  std::vector<RefPtr<Node>> targets(updateTargets_.begin(), updateTargets_.end());
  for (auto& node : targets) {
    if (node->running_ && !node->paused_ && node->updateScheduled_) {
      node->update(static_cast<float>(scaled));
    }
  }
#ifndef NDEBUG
  // Listed are exactly the running nodes with their per-frame step on.
  for (const Node* node : updateTargets_) {
    if (!node->inUpdateRegistry_ || !node->running_ || !node->updateScheduled_) {
      std::fprintf(stderr, "F/Scheduler: a listed node is off the stage or has no step\n");
      std::abort();
    }
  }
#endif
}

double Scheduler::timeUntilNextStep() const {
  if (!updateTargets_.empty()) return 0.0;
  const double quiet = actions_.timeUntilChange();
  if (quiet <= 0.0 || std::isinf(quiet)) return quiet;
  if (timeScale_ <= 0.0f) return std::numeric_limits<double>::infinity();
  // Turns scaled time back into real time: 1.0 left at scale 2 passes in 0.5 seconds.
  return quiet / static_cast<double>(timeScale_);
}

void Scheduler::setTimeScale(float scale) {
  if (scale < 0.0f) scale = 0.0f;
  if (scale == timeScale_) return;
  timeScale_ = scale;
  Trace::emit("timescale", {{"value", Value(static_cast<double>(scale))}});
}

void Scheduler::sync(Node* target) {
  const bool wanted = target->running_ && target->updateScheduled_;
  if (wanted && !target->inUpdateRegistry_) {
    updateTargets_.push_back(target);
    target->inUpdateRegistry_ = true;
  } else if (!wanted && target->inUpdateRegistry_) {
    forget(target);
  }
}

void Scheduler::forget(Node* target) {
  auto found = std::find(updateTargets_.begin(), updateTargets_.end(), target);
  if (found != updateTargets_.end()) updateTargets_.erase(found);
  target->inUpdateRegistry_ = false;
}

void Scheduler::reset() {
  // Without this a later sync() would take the node as still listed and not add it.
  for (Node* node : updateTargets_)
    node->inUpdateRegistry_ = false;
  updateTargets_.clear();
  actions_.reset();
  timeScale_ = 1.0f;
}

}  // namespace engine
