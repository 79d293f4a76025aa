#pragma once
// The reward for clearing all eight endings: one full picture that waits, as long as it
// takes, for a touch anywhere; the touch fades it out and the fin result follows.

#include "app/AbstractScene.h"
#include "engine/core/Touch.h"

class TrueEndScene : public AbstractScene {
 public:
  static constexpr const char* kClassName = "TrueEndScene";
  static constexpr int kPictureTag = 1000;
  static constexpr double kFadeSeconds = 0.5;

  static engine::Scene* createScene();

  bool init() override;
  void onEnter() override;
  void onExit() override;

  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);
};
