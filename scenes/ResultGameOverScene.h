#pragma once
// The result screen after a GAME OVER: one of six encouragements (drawn afresh, seeded from
// the clock in seconds, every time the screen is built), the hero's logo playing its fall
// once, shares with the game-over picture, and the overlay advertisement only on the
// entries the stored countdown allows. The impression was tracked by the play scene's
// game-over sequence already.

#include <string>

#include "scenes/AbstractResultScene.h"

class ResultGameOverScene : public AbstractResultScene {
 public:
  static constexpr const char* kClassName = "ResultGameOverScene";
  static constexpr int kMessageCount = 6;

  static engine::Scene* createScene();
  // The message for a number drawn from the generator (taken modulo kMessageCount).
  static std::string messageFor(long drawn);

  void onClickGf() override;
  void onClickPf() override;
  void onClickTw() override;
  void onClickFb() override;
  void onClickLine() override;
  void showOverlay() override;

  void onEnter() override;
  bool init() override;
};
