/*
 * Plays a list of sprite frames as one timed action. The total duration is divided into units, one
 * per frame per loop, and progress is turned into a unit and then a frame index. update() and
 * timeUntilChange() share this division, so the wake-up time agrees with the frame that is shown.
 * A new frame is set on the sprite only when the index changes.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, double delayPerUnit,
                             unsigned loops) {
  return makeAutoreleased<Animation>(frames, delayPerUnit, loops);
}

Animation* Animation::createWithFrameNames(const std::vector<std::string>& names,
                                           double delayPerUnit, unsigned loops) {
  std::vector<SpriteFrame*> frames;
  for (const std::string& name : names) {
    // A name that is not found also shortens the animation, as the duration counts only the frames
    // kept.
    if (SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name)) {
      frames.push_back(frame);
    }
  }
  return create(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, double delayPerUnit, unsigned loops) {
  for (SpriteFrame* frame : frames) {
    if (frame) frames_.emplace_back(frame);
  }
  delayPerUnit_ = std::max(0.0, delayPerUnit);
  loops_ = loops;
  return true;
}

Animate* Animate::create(Animation* animation) {
  return makeAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
  if (!animation) {
    ENGINE_LOGE("Action", "Animate: the animation is null");
    return false;
  }
  animation_ = animation;
  // The duration is read once, here, and stays fixed for this action.
  return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  if (!sprite_) ENGINE_LOGE("Action", "Animate runs on a node that is not a sprite");
  // No frame has this index, so the first update() sets one even when it is frame 0.
  shown_ = -1;
}

double Animate::timeUntilChange() const {
  const auto& frames = animation_->getFrames();
  const size_t units = frames.size() * animation_->getLoops();
  if (done_ || !sprite_ || shown_ < 0 || units == 0 || duration_ <= 0.0) return 0.0;
  const double remaining = std::max(0.0, duration_ - elapsed_);
  if (frames.size() == 1) return remaining;  // the one frame stays until the end
  // The next frame boundary, with the same bias as update() so that the wake-up is not a
  // hair before the boundary it waits for.
  const double unitSeconds = duration_ / static_cast<double>(units);
  const double position = std::floor(elapsed_ / unitSeconds + 1e-4);
  // With units of 0.1 s and 0.25 s elapsed, position is 2 and the next change is 0.05 s away.
  const double next = (position + 1.0) * unitSeconds - elapsed_;
  return std::clamp(next, 0.0, remaining);
}

void Animate::update(float t) {
  const auto& frames = animation_->getFrames();
  if (!sprite_ || frames.empty()) return;
  const size_t units = frames.size() * animation_->getLoops();
  if (units == 0) return;
  // The small bias keeps a frame boundary that falls on a frame of the clock from being
  // missed by rounding.
  const double position = std::floor(static_cast<double>(t) * units + 1e-4);
  // Four frames in two loops make 8 units: t = 0.5 gives unit 4, which is frame 0 of the second
  // loop. At t = 1 the position is 8, and the limit of 7 keeps the last frame on show.
  const size_t unit = std::min(units - 1, static_cast<size_t>(std::max(0.0, position)));
  const int index = static_cast<int>(unit % frames.size());
  if (index != shown_) {
    shown_ = index;
    sprite_->setSpriteFrame(frames[index].get());
  }
}

}  // namespace engine
