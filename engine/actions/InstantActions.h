#pragma once
// Actions that take no time: they happen in the frame their turn comes and hand the rest of
// the frame on.

#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

class Place : public ActionInstant {
 public:
  static Place* create(const Vec2& position);
  bool init(const Vec2& position) {
    position_ = position;
    return true;
  }

 protected:
  void execute() override;

 private:
  Vec2 position_;
};

// A call-back. It dies with the node that runs it: once that node is cleaned up or gone,
// the call-back never runs, so it may hold plain pointers to its scene.
class CallFunc : public Action {
 public:
  static CallFunc* create(std::function<void()> callback);
  bool init(std::function<void()> callback) {
    callback_ = std::move(callback);
    return true;
  }
  double step(double dt) override;
  double getDuration() const override { return 0.0; }

 private:
  std::function<void()> callback_;
};

}  // namespace engine
