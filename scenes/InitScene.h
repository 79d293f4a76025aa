#pragma once
// The prologue: two background halves close in from the top and bottom edges, the hero
// fades in, then the prologue text and "OK", which starts the first situation.
//
// The halves start equally far from their places, so they meet whatever the window height.

#include "app/AbstractScene.h"
#include "engine/core/Sprite.h"

class InitScene : public AbstractScene {
 public:
  static constexpr int kHeaderZ = 100;
  // From entering: the halves start moving, take this long, and the text and "OK" come
  // after the hero's fade (0.7 s wait, 0.2 s fade, 0.2 s rest).
  static constexpr double kStartDelay = 0.5;
  static constexpr double kCloseInSeconds = 0.5;
  static constexpr double kHeroWait = 0.7;
  static constexpr double kHeroFade = 0.2;
  static constexpr double kHeroRest = 0.2;

  static engine::Scene* createScene();

  bool init() override;
  void onEnter() override;
  void onExit() override;

  engine::Sprite* getLowerBackground() const { return lowerBackground.get(); }
  engine::Sprite* getUpperBackground() const { return upperBackground.get(); }
  engine::Sprite* getHero() const { return hero.get(); }

 private:
  void closeIn();
  void showTextAndButton();

  engine::RefPtr<engine::Sprite> lowerBackground;
  engine::RefPtr<engine::Sprite> upperBackground;
  engine::RefPtr<engine::Sprite> hero;
  bool leaving = false;
};
