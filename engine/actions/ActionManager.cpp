/*
 * Runs a frame in two passes. The first steps the actions the listed nodes already had; the second
 * works off the queue of actions that call-backs started, each with the lead of its call-back. The
 * link between the passes is lead_, which invokeCallback sets around a call-back and actionAdded
 * reads. Nodes report changes through sync, which keeps the list and each node's registry flag in
 * step.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/actions/Action.h"
#include "engine/core/Node.h"

namespace engine {

void ActionManager::update(double dt) {
  // Raised before any stepping: an action started between frames carries an older number and is
  // stepped now, while one started during this update carries this number and is skipped below.
  ++frame_;
  updating_ = true;
  // Call-backs can add or remove nodes and actions, so both loops walk retained copies rather than
  // the live lists.
  std::vector<RefPtr<Node>> targets(targets_.begin(), targets_.end());
  for (auto& node : targets) {
    if (!node->running_ || node->paused_) continue;
    std::vector<RefPtr<Action>> actions = node->actions_;
    for (auto& action : actions) {
      if (action->getTarget() != node.get() || action->startFrame_ == frame_) continue;
      advance(node.get(), action.get(), dt);
    }
  }
  // Actions started by call-backs catch up on the rest of the frame; they may start more.
  while (!startedInCallback_.empty()) {
    std::vector<StartedInCallback> batch;
    // Swapping empties the queue first, so a call-back run by this batch can queue more without
    // disturbing the loop.
    batch.swap(startedInCallback_);
    for (auto& started : batch) {
      Node* node = started.target.get();
      if (started.action->getTarget() != node || !node->running_ || node->paused_) continue;
      advance(node, started.action.get(), started.lead);
    }
  }
  updating_ = false;
#ifndef NDEBUG
  checkRegistry();
#endif
}

double ActionManager::timeUntilChange() const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const Node* node : targets_) {
    // update() does not step paused nodes, so their actions must not shorten the wait.
    if (node->paused_) continue;
    for (const auto& action : node->actions_) {
      soonest = std::min(soonest, action->timeUntilChange());
      if (soonest <= 0.0) return 0.0;
    }
  }
  return soonest;
}

void ActionManager::checkRegistry() const {
  // Exactly the running nodes with actions, each once: anything else is a node that could
  // die while listed, or one whose actions silently stopped.
  for (size_t i = 0; i < targets_.size(); ++i) {
    const Node* node = targets_[i];
    const bool sound = node->inActionRegistry_ && node->running_ && !node->actions_.empty() &&
                       std::find(targets_.begin() + static_cast<long>(i) + 1, targets_.end(),
                                 node) == targets_.end();
    if (!sound) {
      std::fprintf(stderr, "F/ActionManager: a listed node is %s\n",
                   !node->running_          ? "off the stage"
                   : node->actions_.empty() ? "without actions"
                                            : "listed twice");
      std::abort();
    }
  }
}

void ActionManager::advance(Node* target, Action* action, double dt) {
  action->step(dt);
  // The target is checked again because a call-back may have stopped the action during its step;
  // it is then no longer this node's to finish.
  if (action->isDone() && action->getTarget() == target) {
    target->finishAction(action);
    sync(target);
  }
}

void ActionManager::actionAdded(Node* target, Action* action) {
  action->startFrame_ = frame_;
  if (updating_ && lead_ >= 0.0) {
    startedInCallback_.push_back({RefPtr<Node>(target), RefPtr<Action>(action), lead_});
  }
  sync(target);
}

void ActionManager::sync(Node* target) {
  const bool wanted = target->running_ && !target->actions_.empty();
  // The flag saves a search and keeps a node from being listed twice, so repeated calls are
  // harmless.
  if (wanted && !target->inActionRegistry_) {
    targets_.push_back(target);
    target->inActionRegistry_ = true;
  } else if (!wanted && target->inActionRegistry_) {
    forget(target);
  }
}

void ActionManager::forget(Node* target) {
  auto found = std::find(targets_.begin(), targets_.end(), target);
  if (found != targets_.end()) targets_.erase(found);
  target->inActionRegistry_ = false;
}

void ActionManager::invokeCallback(double lead, const std::function<void()>& callback) {
  // Call-backs can nest, so the outer lead is put back rather than cleared.
  const double outer = lead_;
  lead_ = std::max(0.0, lead);
  callback();
  lead_ = outer;
}

void ActionManager::reset() {
  for (Node* node : targets_)
    node->inActionRegistry_ = false;
  targets_.clear();
  startedInCallback_.clear();
  updating_ = false;
  lead_ = -1.0;
}

}  // namespace engine
