#pragma once
// Back-in easing: progress t becomes t^2 (2.70158 t - 1.70158). The target first draws back
// a little (the value dips below the start), then accelerates into the end.

#include "engine/actions/Action.h"

namespace engine {

class EaseBackIn : public ActionInterval {
 public:
  static EaseBackIn* create(ActionInterval* inner);
  bool init(ActionInterval* inner);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;

  static float ease(float t);

 private:
  RefPtr<ActionInterval> inner_;
};

}  // namespace engine
