#include "app/HostSetup.h"

#include "app/GameApp.h"
#include "native/CommonNative.h"
#include "native/DesktopHost.h"
#include "native/Host.h"

void installHost(GameApp& app, bool headless) {
  // Headless runs record what a player's click would open instead of opening it.
  CommonNative::setHost(
      std::make_unique<DesktopHost>(app.settings.dataDir, headless ? DesktopActions::forHeadless()
                                                                   : DesktopActions::forDesktop()));
}
