#include "launch/HostSetup.h"

#include <cstdlib>
#include <string>

#include "app/GameApp.h"
#include "engine/base/Log.h"
#include "launch/CommandLine.h"
#include "launch/PlatformActions.h"
#include "native/CommonNative.h"
#include "native/DesktopHost.h"
#include "native/Host.h"
#include "native/RecordingHost.h"

namespace {

// The player turns the desktop's tracking file off with PATHFORK_TRACKING=off (or 0); it is
// kept otherwise.
bool trackingKept() {
  const char* setting = std::getenv("PATHFORK_TRACKING");
  if (!setting || !*setting) return true;
  const std::string value(setting);
  if (value == "off" || value == "0") return false;
  if (value != "on" && value != "1") {
    ENGINE_LOGW("main", "PATHFORK_TRACKING is on or off, not \"%s\": tracking stays on",
                value.c_str());
  }
  return true;
}

}  // namespace

void installHost(GameApp& app, bool headless) {
  // The Java host installed itself when it loaded the game's library; it stays.
  if (app.settings.host == kActivityHost) {
    if (CommonNative::host() == nullptr)
      ENGINE_LOGW("main", "no host was installed when the library was loaded: calls go nowhere");
    return;
  }
  // The phone's layout on the desktop: a host that offers every service and only records the
  // calls (they reach the trace as host events like any other host's).
  if (app.settings.host == "phone") {
    CommonNative::setHost(std::make_unique<RecordingHost>());
    return;
  }
  // Headless runs record what a player's click would open instead of opening it; otherwise
  // the platform the game was built for opens links and asks the version-up question.
  CommonNative::setHost(std::make_unique<DesktopHost>(
      app.settings.dataDir, headless ? DesktopActions::forHeadless() : platformActions(),
      trackingKept()));
}
