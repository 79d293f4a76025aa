// In the browser a link opens in a new tab, and the question is the game's own pop-up: a
// page may not block, so the answer comes when the player presses one of its buttons.

#include "launch/PlatformActions.h"
#include "widgets/PopupQuestion.h"

DesktopActions platformActions() {
  DesktopActions actions;
  actions.openLink = [](const std::string& link) { openInBrowser(link); };
  actions.askToOpen = askWithPopup;
  return actions;
}
