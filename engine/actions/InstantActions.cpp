#include "engine/actions/InstantActions.h"

#include "engine/actions/ActionManager.h"
#include "engine/core/Node.h"
#include "engine/runtime/Director.h"

namespace engine {

Place* Place::create(const Vec2& position) {
  return makeAutoreleased<Place>(position);
}

void Place::execute() {
  target_->setPosition(position_);
}

CallFunc* CallFunc::create(std::function<void()> callback) {
  return makeAutoreleased<CallFunc>(std::move(callback));
}

double CallFunc::step(double dt) {
  if (done_ || !target_) return dt;
  done_ = true;
  // dt is what is left of the frame after this moment: actions the call-back starts are
  // advanced by it, so they keep time as if started exactly now.
  if (callback_) Director::getInstance()->getActionManager().invokeCallback(dt, callback_);
  return dt;
}

}  // namespace engine
