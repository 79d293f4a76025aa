/*
 * Builds an image button inside its own menu; a tap plays the click sound, reports to two trackers
 * and then opens the wall. The handler keeps the raw `app` pointer, so `app` must outlive the
 * banner.
 */
#include "scenes/GameFeatBanner.h"

#include "app/GameApp.h"
#include "engine/core/Menu.h"
#include "native/CommonNative.h"
#include "native/Host.h"
#include "widgets/WidgetStyle.h"

using namespace engine;

MenuItemImage* addGameFeatBanner(Node* screen, GameApp* app, int z) {
  if (!CommonNative::hostFeatures().appWall) return nullptr;
  MenuItemImage* banner =
      MenuItemImage::create("common_banner.png", "common_banner.png", [app](MenuItem*) {
        app->playSe(widget_style::kClickSound);
        CommonNative::trackEvent("banner", "gamefeat", "gamefeat", 1);
        CommonNative::trackMbgad("banner_gamefeat", "", "");
        app->showGFWall();
      });
  banner->setPosition(160, 25);
  banner->setName(kGameFeatBannerName);
  Menu* menu = Menu::createWithItems({banner});
  // With the menu at the origin, the item's (160, 25) reads as a position in `screen`.
  menu->setPosition(0, 0);
  screen->addChild(menu, z);
  return banner;
}
