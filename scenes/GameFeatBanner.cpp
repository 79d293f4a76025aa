#include "scenes/GameFeatBanner.h"

#include "app/GameApp.h"
#include "engine/core/Menu.h"
#include "native/CommonNative.h"
#include "widgets/WidgetStyle.h"

using namespace engine;

MenuItemImage* addGameFeatBanner(Node* screen, GameApp* app, int z) {
  MenuItemImage* banner =
      MenuItemImage::create("common_banner.png", "common_banner.png", [app](MenuItem*) {
        app->playSe(widget_style::kClickSound);
        CommonNative::trackEvent("banner", "gamefeat", "gamefeat", 1);
        CommonNative::trackMbgad("banner_gamefeat", "", "");
        app->showGFWall();
      });
  banner->setPosition(160, 25);
  Menu* menu = Menu::createWithItems({banner});
  menu->setPosition(0, 0);
  screen->addChild(menu, z);
  return banner;
}
