// On the desktop a link opens in the player's browser and the question is a message box,
// which answers before it returns.

#include "launch/PlatformActions.h"

DesktopActions platformActions() {
  return DesktopActions::forDesktop();
}
