#pragma once
// The demo's one screen.

#include "engine/core/Layer.h"

namespace demo {

class DemoLayer : public engine::Layer {
 public:
  static engine::Scene* createScene();
  bool init() override;
};

}  // namespace demo
