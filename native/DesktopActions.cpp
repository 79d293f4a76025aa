/*
 * Builds the actions of a headless run: both only log, and the question is answered false before
 * askToOpen returns.
 */
#include "native/DesktopActions.h"

#include "engine/base/Log.h"

DesktopActions DesktopActions::forHeadless() {
  DesktopActions actions;
  actions.openLink = [](const std::string& link) {
    ENGINE_LOGI("DesktopHost", "headless: would open %s", link.c_str());
  };
  actions.askToOpen = [](const AlertRequest& request, const AlertAnswer& answer) {
    ENGINE_LOGI("DesktopHost", "headless: alert \"%s\" closed", request.message.c_str());
    // Calling an empty std::function would throw, hence the test.
    if (answer) answer(false);
  };
  return actions;
}
