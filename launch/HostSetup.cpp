#include "launch/HostSetup.h"

#include "app/GameApp.h"
#include "native/CommonNative.h"
#include "native/DesktopHost.h"
#include "native/Host.h"
#include "native/RecordingHost.h"

void installHost(GameApp& app, bool headless) {
  // The phone's layout on the desktop: a host that offers every service and only records the
  // calls (they reach the trace as host events like any other host's).
  if (app.settings.host == "phone") {
    CommonNative::setHost(std::make_unique<RecordingHost>());
    return;
  }
  // Headless runs record what a player's click would open instead of opening it.
  CommonNative::setHost(
      std::make_unique<DesktopHost>(app.settings.dataDir, headless ? DesktopActions::forHeadless()
                                                                   : DesktopActions::forDesktop()));
}
