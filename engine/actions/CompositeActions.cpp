/*
 * Combines actions by passing a frame's time through their children. Starting a composite starts
 * the first child, or all of them in a spawn; each step then feeds dt to the children and uses
 * their left-over time to start the next one or to report the composite's own end. Children run on
 * the composite's target, and a cleared target_ after a child's step is the sign that a call-back
 * stopped the whole composite. A negative duration from a child makes a sequence, spawn or repeat
 * report itself as endless too.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The returned vector retains the members, so they outlive the autorelease pool that the factories
// rely on.
std::vector<RefPtr<Action>> keepMembers(const std::vector<Action*>& actions, const char* kind) {
  std::vector<RefPtr<Action>> members;
  for (Action* action : actions) {
    if (action) {
      members.emplace_back(action);
    } else {
      ENGINE_LOGE("Action", "%s: a member action is null and is left out", kind);
    }
  }
  return members;
}

}  // namespace

// ---- Sequence ----

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
  return makeAutoreleased<Sequence>(std::vector<Action*>(actions));
}

Sequence* Sequence::createWithActions(const std::vector<Action*>& actions) {
  return makeAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<Action*>& actions) {
  actions_ = keepMembers(actions, "Sequence");
  return true;
}

void Sequence::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  current_ = 0;
  // Later members are started only when their turn comes, so each begins from the state its
  // predecessor left.
  if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

double Sequence::step(double dt) {
  if (done_ || !target_) return dt;
  while (current_ < actions_.size()) {
    Action* action = actions_[current_].get();
    const double left = action->step(dt);
    // This test must come before isDone(): after a stop, the sequence may neither move on nor
    // start another member on a null target.
    if (!target_) return 0.0;  // a call-back stopped us
    if (!action->isDone()) return 0.0;
    ++current_;
    // A 0.05 s member at 0.04 s that gets dt 0.016 returns 0.006, and the next member starts and
    // uses that 0.006 in the same step.
    dt = left;
    if (current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
  }
  done_ = true;
  return dt;
}

void Sequence::stop() {
  // Members before the current one have finished and those after it have not started, so only this
  // one needs stopping.
  if (current_ < actions_.size()) actions_[current_]->stop();
  Action::stop();
}

double Sequence::getDuration() const {
  double total = 0.0;
  for (const auto& action : actions_) {
    const double d = action->getDuration();
    if (d < 0.0) return -1.0;
    total += d;
  }
  return total;
}

double Sequence::timeUntilChange() const {
  // The member after the current one starts when the current one ends, which is as far as
  // the current one can promise.
  if (done_ || current_ >= actions_.size()) return 0.0;
  return actions_[current_]->timeUntilChange();
}

// ---- Spawn ----

Spawn* Spawn::create(std::initializer_list<Action*> actions) {
  return makeAutoreleased<Spawn>(std::vector<Action*>(actions));
}

Spawn* Spawn::createWithActions(const std::vector<Action*>& actions) {
  return makeAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<Action*>& actions) {
  actions_ = keepMembers(actions, "Spawn");
  return true;
}

void Spawn::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  for (auto& action : actions_)
    action->startWithTarget(target);
}

double Spawn::step(double dt) {
  if (done_ || !target_) return dt;
  // The spawn ends when its last member ends: the left-over of the member that finished
  // latest in this step, which is the smallest left-over of this step.
  double left = dt;
  bool allDone = true;
  for (auto& member : actions_) {
    // A member that ended in an earlier step must not be stepped again, and its end has no say in
    // this step's left-over.
    if (member->isDone()) continue;
    const double memberLeft = member->step(dt);
    if (!target_) return 0.0;
    if (member->isDone()) {
      left = std::min(left, memberLeft);
    } else {
      allDone = false;
    }
  }
  if (!allDone) return 0.0;
  done_ = true;
  return left;
}

void Spawn::stop() {
  for (auto& action : actions_) {
    if (!action->isDone()) action->stop();
  }
  Action::stop();
}

double Spawn::getDuration() const {
  double longest = 0.0;
  for (const auto& action : actions_) {
    const double d = action->getDuration();
    if (d < 0.0) return -1.0;
    longest = std::max(longest, d);
  }
  return longest;
}

double Spawn::timeUntilChange() const {
  if (done_) return 0.0;
  // Negative means no unfinished member has been seen yet; if none is found, the answer is 0.
  double soonest = -1.0;
  for (const auto& member : actions_) {
    if (member->isDone()) continue;
    const double quiet = member->timeUntilChange();
    soonest = soonest < 0.0 ? quiet : std::min(soonest, quiet);
  }
  return std::max(0.0, soonest);
}

// ---- Repeat ----

Repeat* Repeat::create(Action* action, unsigned times) {
  return makeAutoreleased<Repeat>(action, times);
}

bool Repeat::init(Action* action, unsigned times) {
  if (!action) {
    ENGINE_LOGE("Action", "Repeat: the action is null");
    return false;
  }
  inner_ = action;
  times_ = times;
  return true;
}

void Repeat::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  count_ = 0;
  inner_->startWithTarget(target);
}

double Repeat::step(double dt) {
  if (done_ || !target_) return dt;
  // With times_ at 0 the loop is skipped: the action ends on its first step and returns all of dt
  // without stepping the inner action.
  while (count_ < times_) {
    const double left = inner_->step(dt);
    if (!target_) return 0.0;
    if (!inner_->isDone()) return 0.0;
    ++count_;
    dt = left;
    // Restarted only when another round is due, so after the last round the inner action stays in
    // its end state.
    if (count_ < times_) inner_->startWithTarget(target_);
  }
  done_ = true;
  return dt;
}

void Repeat::stop() {
  inner_->stop();
  Action::stop();
}

double Repeat::getDuration() const {
  const double d = inner_->getDuration();
  return d < 0.0 ? -1.0 : d * times_;
}

double Repeat::timeUntilChange() const {
  // Looks no further than the current round, since the next one may change something as soon as it
  // starts.
  return done_ ? 0.0 : inner_->timeUntilChange();
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(Action* action) {
  return makeAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(Action* action) {
  if (!action) {
    ENGINE_LOGE("Action", "RepeatForever: the action is null");
    return false;
  }
  inner_ = action;
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

double RepeatForever::step(double dt) {
  if (!target_) return dt;
  // A long frame can hold several rounds: with a 0.1 s inner action and dt 0.25, two rounds
  // finish, leaving 0.15 and then 0.05, and the third round takes the last 0.05.
  while (true) {
    const double left = inner_->step(dt);
    if (!target_) return 0.0;
    if (!inner_->isDone()) return 0.0;
    // Restarted before the check below, so the inner action is ready for the next frame even when
    // the loop ends here.
    inner_->startWithTarget(target_);
    if (left >= dt) return 0.0;  // the round took no time: the next one waits for a frame
    dt = left;
  }
}

void RepeatForever::stop() {
  inner_->stop();
  Action::stop();
}

double RepeatForever::timeUntilChange() const {
  return done_ ? 0.0 : inner_->timeUntilChange();
}

}  // namespace engine
