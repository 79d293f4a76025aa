#pragma once
// Frame animation: a list of sprite frames shown one after another, `delayPerUnit` seconds
// each, `loops` times. Frame i is on show from i * delay; at the end the last frame stays.

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/SpriteFrame.h"

namespace engine {

class Sprite;

class Animation : public Ref {
 public:
  static Animation* create(const std::vector<SpriteFrame*>& frames, double delayPerUnit,
                           unsigned loops = 1);
  // Frames looked up by name in the sprite-frame cache; missing names are left out.
  static Animation* createWithFrameNames(const std::vector<std::string>& names, double delayPerUnit,
                                         unsigned loops = 1);
  bool init(const std::vector<SpriteFrame*>& frames, double delayPerUnit, unsigned loops);

  const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
  double getDelayPerUnit() const { return delayPerUnit_; }
  unsigned getLoops() const { return loops_; }
  double getDuration() const { return delayPerUnit_ * frames_.size() * loops_; }

 private:
  std::vector<RefPtr<SpriteFrame>> frames_;
  double delayPerUnit_ = 0.0;
  unsigned loops_ = 1;
};

class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  bool init(Animation* animation);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  double timeUntilChange() const override;

 private:
  RefPtr<Animation> animation_;
  Sprite* sprite_ = nullptr;  // the target, when it is a sprite
  int shown_ = -1;
};

}  // namespace engine
