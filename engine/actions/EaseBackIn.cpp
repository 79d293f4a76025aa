/*
 * Bends the progress of a wrapped action; the wrapper keeps the time and calls only the inner
 * action's update(), never its step().
 */
#include "engine/actions/EaseBackIn.h"

#include "engine/base/Log.h"

namespace engine {

EaseBackIn* EaseBackIn::create(ActionInterval* inner) {
  return makeAutoreleased<EaseBackIn>(inner);
}

bool EaseBackIn::init(ActionInterval* inner) {
  if (!inner) {
    ENGINE_LOGE("Action", "EaseBackIn: the inner action is null");
    return false;
  }
  inner_ = inner;
  return initWithDuration(inner->getDuration());
}

void EaseBackIn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

float EaseBackIn::ease(float t) {
  // At t = 0.5 this gives 0.25 * (1.35079 - 1.70158), about -0.088, which is the draw back.
  constexpr float overshoot = 1.70158f;
  return t * t * ((overshoot + 1.0f) * t - overshoot);
}

void EaseBackIn::update(float t) {
  // Passing exactly 1 at the end keeps rounding in the formula out of the final state.
  inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

void EaseBackIn::stop() {
  inner_->stop();
  ActionInterval::stop();
}

}  // namespace engine
