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
  return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  sprite_ = dynamic_cast<Sprite*>(target);
  if (!sprite_) ENGINE_LOGE("Action", "Animate runs on a node that is not a sprite");
  shown_ = -1;
}

void Animate::update(float t) {
  const auto& frames = animation_->getFrames();
  if (!sprite_ || frames.empty()) return;
  const size_t units = frames.size() * animation_->getLoops();
  if (units == 0) return;
  // The small bias keeps a frame boundary that falls on a frame of the clock from being
  // missed by rounding.
  const double position = std::floor(static_cast<double>(t) * units + 1e-4);
  const size_t unit = std::min(units - 1, static_cast<size_t>(std::max(0.0, position)));
  const int index = static_cast<int>(unit % frames.size());
  if (index != shown_) {
    shown_ = index;
    sprite_->setSpriteFrame(frames[index].get());
  }
}

}  // namespace engine
