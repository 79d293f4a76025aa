/*
 * Moves, scales, turns and fades a node from the value it has at the start to a stored end value.
 * Each init keeps the end value and passes the duration on, startWithTarget captures the start
 * value, and update blends the two at the fraction t. So startWithTarget has to run before the
 * first update, and running it again measures a fresh start.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {

float lerp(float from, float to, float t) {
  return from + (to - from) * t;
}

}  // namespace

MoveTo* MoveTo::create(double duration, const Vec2& position) {
  return makeAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(double duration, const Vec2& position) {
  end_ = position;
  return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void MoveTo::update(float t) {
  target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

JumpTo* JumpTo::create(double duration, const Vec2& position, float height, int jumps) {
  return makeAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(double duration, const Vec2& position, float height, int jumps) {
  // Zero hops would slide flat, and a negative count makes the fraction in update negative: -1 hop
  // at t = 0.5 gives a lift of -3 times the height.
  if (jumps < 1) return false;
  end_ = position;
  height_ = height;
  jumps_ = jumps;
  return initWithDuration(duration);
}

void JumpTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
}

void JumpTo::update(float t) {
  // Each hop is a parabola of the given height; at t = 1 the fraction is 0 again, so the
  // jump lands exactly on the point.
  const float hop = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  // The factor 4 makes the peak equal height_, at hop = 0.5. With 2 jumps of height 40, t = 0.125
  // gives hop 0.25 and lift 30, and t = 0.25 gives the full 40.
  const float lift = height_ * 4.0f * hop * (1.0f - hop);
  target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t) + lift);
}

ScaleTo* ScaleTo::create(double duration, float scale) {
  return makeAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
  return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(double duration, float scaleX, float scaleY) {
  endX_ = scaleX;
  endY_ = scaleY;
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

RotateTo* RotateTo::create(double duration, float degrees) {
  return makeAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(double duration, float degrees) {
  end_ = degrees;
  return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = std::fmod(target->getRotation(), 360.0f);
  delta_ = end_ - start_;
  // fmod keeps the sign and drops whole turns, leaving delta_ between -360 and 360, so one
  // correction below is enough to bring it within -180 to 180. From 350 to 10, -340 becomes 20;
  // exactly half a turn keeps its sign.
  delta_ = std::fmod(delta_, 360.0f);
  if (delta_ > 180.0f) delta_ -= 360.0f;
  if (delta_ < -180.0f) delta_ += 360.0f;
}

void RotateTo::update(float t) {
  // Land on the exact angle asked for, not on an equivalent one.
  target_->setRotation(t >= 1.0f ? end_ : start_ + delta_ * t);
}

FadeTo* FadeTo::create(double duration, uint8_t opacity) {
  return makeAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(double duration, uint8_t opacity) {
  end_ = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}

void FadeTo::update(float t) {
  const float value = lerp(static_cast<float>(start_), static_cast<float>(end_), t);
  // Clamped before the narrowing cast, which would wrap: a fade from 0 to 255 at t = 1.2 reaches
  // 306 and would come out as 50.
  target_->setOpacity(static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value)))));
}

FadeIn* FadeIn::create(double duration) {
  return makeAutoreleased<FadeIn>(duration);
}
FadeOut* FadeOut::create(double duration) {
  return makeAutoreleased<FadeOut>(duration);
}
Delay* Delay::create(double duration) {
  return makeAutoreleased<Delay>(duration);
}

// update does nothing, so the next change is the end of the wait: 1.5 after 0.5 s of a 2 s delay.
// The max keeps an overrun from giving a negative time.
double Delay::timeUntilChange() const {
  return done_ ? 0.0 : std::max(0.0, duration_ - elapsed_);
}

}  // namespace engine
