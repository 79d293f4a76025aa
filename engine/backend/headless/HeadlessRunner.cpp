/*
 * Steps the shared Director by hand, one fixed-length frame at a time, and passes it touches and
 * keys. Input reaches the director at once and runs no frame itself; hold and holdKey call advance
 * between press and release to let time pass.
 */
#include "engine/backend/headless/HeadlessRunner.h"

#include "engine/actions/Action.h"
#include "engine/runtime/Director.h"

namespace engine {

double HeadlessRunner::now() const {
  return Director::getInstance()->getTotalTime();
}

void HeadlessRunner::frame() {
  if (beforeFrame_) beforeFrame_();
  Director::getInstance()->mainLoop(frameSeconds_);
}

void HeadlessRunner::stepFrames(int frames) {
  for (int i = 0; i < frames; ++i)
    frame();
}

void HeadlessRunner::advance(double seconds) {
  carried_ += seconds;
  // With frames of 0.25 s, advance(0.6) runs two and carries 0.1, and a following advance(0.15)
  // runs a third. The epsilon keeps rounding error in carried_ from costing a frame that is due.
  while (carried_ + kTimeEpsilon >= frameSeconds_) {
    frame();
    carried_ -= frameSeconds_;
  }
}

// A condition that already holds returns true without a frame, even with maxSeconds at 0. It is
// tested before the deadline, so the last frame's effect still counts. carried_ is left alone.
bool HeadlessRunner::advanceUntil(const std::function<bool()>& condition, double maxSeconds) {
  const double deadline = now() + maxSeconds;
  while (!condition()) {
    if (now() + kTimeEpsilon >= deadline) return false;
    frame();
  }
  return true;
}

void HeadlessRunner::touchDown(const Vec2& point, int id) {
  Director::getInstance()->touchBegan(id, point);
}

void HeadlessRunner::touchMove(const Vec2& point, int id) {
  Director::getInstance()->touchMoved(id, point);
}

void HeadlessRunner::touchUp(const Vec2& point, int id) {
  Director::getInstance()->touchEnded(id, point);
}

void HeadlessRunner::tap(const Vec2& point, int id) {
  touchDown(point, id);
  touchUp(point, id);
}

void HeadlessRunner::hold(const Vec2& point, double seconds, int id) {
  touchDown(point, id);
  advance(seconds);
  touchUp(point, id);
}

void HeadlessRunner::swipe(const Vec2& from, const Vec2& to, int id) {
  touchDown(from, id);
  touchMove(to, id);
  touchUp(to, id);
}

void HeadlessRunner::keyDown(const KeyEvent& event) {
  Director::getInstance()->keyPressed(event);
}

void HeadlessRunner::keyUp(const KeyEvent& event) {
  Director::getInstance()->keyReleased(event);
}

void HeadlessRunner::pressKey(const KeyEvent& event) {
  keyDown(event);
  keyUp(event);
}

void HeadlessRunner::holdKey(const KeyEvent& event, double seconds) {
  keyDown(event);
  advance(seconds);
  keyUp(event);
}

}  // namespace engine
