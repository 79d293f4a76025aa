/*
 * Keeps the clock of timed actions: starting binds the target and clears progress, then each step
 * adds dt, turns elapsed time into a progress for update() and returns what it did not use.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
  target_ = target;
  done_ = false;
}

void Action::stop() {
  target_ = nullptr;
}

bool ActionInterval::initWithDuration(double duration) {
  duration_ = std::max(0.0, duration);
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0.0;
}

double ActionInterval::step(double dt) {
  if (done_ || !target_) return dt;
  elapsed_ += dt;
  // A zero duration ends here, so the division below never meets it. With duration 0.05 and
  // elapsed 0.06, 0.01 is handed on.
  if (elapsed_ + kTimeEpsilon >= duration_) {
    update(1.0f);
    done_ = true;
    return std::max(0.0, elapsed_ - duration_);
  }
  update(static_cast<float>(elapsed_ / duration_));
  return 0.0;
}

double ActionInstant::step(double dt) {
  if (done_ || !target_) return dt;
  done_ = true;
  execute();
  return dt;
}

}  // namespace engine
