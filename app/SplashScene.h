#pragma once
// The first scene: the splash picture for one second, then the title, without a fade.

#include "engine/core/Layer.h"

class SplashScene : public engine::Layer {
 public:
  static engine::Scene* createScene();
  bool init() override;
  void onEnter() override;
};
