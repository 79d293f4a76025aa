#pragma once
// The main menu: the logo with the walking hero, "开始" (to the prologue) and "继续" (to the
// table of contents), the two promotion buttons the web API can switch on, the share row,
// the settings pop-up and the banner. The opening music plays while the title is on stage.
// A host without the app wall gets neither the wall button nor the banner, one without the
// platform page no platform button: their getters answer nullptr.
//
// The version check answers whenever it answers: the title shows GameApp's two flags when it
// enters and again whenever the check answers while it is on stage. The promotions appear as
// soon as they are enabled (and stay), and the version-up alert is shown once for every time
// the check sets versionUpPending.

#include "app/AbstractScene.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "widgets/UIButtonOption.h"

class TitleScene : public AbstractScene {
 public:
  // The settings pop-up carries this tag while it is up.
  static constexpr int kSettingsPopupTag = 98;
  static constexpr int kOverlayZ = 99;
  // The overlay and the icon banner come this long after the title enters.
  static constexpr double kAdvertisingDelay = 0.5;
  static constexpr double kLogoFrameSeconds = 0.125;

  static engine::Scene* createScene();

  void onEnter() override;
  void onExit() override;
  bool init() override;

  engine::Sprite* getWalkingLogo() const { return walkingLogo.get(); }
  engine::MenuItemImage* getBannerItem() const { return bannerItem.get(); }
  UIButtonOption* getWallButton() const { return wallButton.get(); }
  UIButtonOption* getPlatformButton() const { return platformButton.get(); }

 private:
  void addEntryButtons(float cx, float cy);
  void addPromotionButtons(float cx, float cy);
  void addShareRow(float cx, float y);
  void addBanner();
  void addKeys();
  void openSettings();
  void showVersionCheck();
  // True the first time only: a tap that lands while the pulse of an earlier one is still
  // running would otherwise queue a second scene behind the first.
  bool startLeaving();

  engine::RefPtr<engine::Sprite> walkingLogo;
  engine::RefPtr<engine::MenuItemImage> bannerItem;
  engine::RefPtr<UIButtonOption> wallButton;
  engine::RefPtr<UIButtonOption> platformButton;
  bool leaving = false;
};
