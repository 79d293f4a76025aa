#pragma once
// Actions that change one property of their target over a duration. Each reads its start
// value when it starts (for a step of a sequence: when that step begins), so a move "to"
// a point always goes from wherever the node is then.

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
 public:
  static MoveTo* create(double duration, const Vec2& position);
  bool init(double duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 start_;
  Vec2 end_;
};

// Arcs to the point in `jumps` hops of the given height (a parabola per hop).
class JumpTo : public ActionInterval {
 public:
  static JumpTo* create(double duration, const Vec2& position, float height, int jumps);
  bool init(double duration, const Vec2& position, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 start_;
  Vec2 end_;
  float height_ = 0.0f;
  int jumps_ = 1;
};

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(double duration, float scale);
  static ScaleTo* create(double duration, float scaleX, float scaleY);
  bool init(double duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float startX_ = 1.0f, startY_ = 1.0f;
  float endX_ = 1.0f, endY_ = 1.0f;
};

// Turns the short way round to the angle (degrees, clockwise positive): from 0 to 270 it
// turns 90 degrees anticlockwise.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(double duration, float degrees);
  bool init(double duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float end_ = 0.0f;
  float start_ = 0.0f;
  float delta_ = 0.0f;
};

class FadeTo : public ActionInterval {
 public:
  static FadeTo* create(double duration, uint8_t opacity);
  bool init(double duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  uint8_t start_ = 0;
  uint8_t end_ = 255;
};

// To full opacity from wherever the node is.
class FadeIn : public FadeTo {
 public:
  static FadeIn* create(double duration);
  bool init(double duration) { return FadeTo::init(duration, 255); }
};

// To transparent from wherever the node is.
class FadeOut : public FadeTo {
 public:
  static FadeOut* create(double duration);
  bool init(double duration) { return FadeTo::init(duration, 0); }
};

class Delay : public ActionInterval {
 public:
  static Delay* create(double duration);
  bool init(double duration) { return initWithDuration(duration); }
  void update(float) override {}
  double timeUntilChange() const override;
};

}  // namespace engine
