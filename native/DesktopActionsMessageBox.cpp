// The desktop platforms' question and their DesktopActions: SDL's message box, the same on
// Linux and Windows; the way to the browser is each platform's own (DesktopActionsLinux.cpp,
// DesktopActionsWindows.cpp).

#include <SDL.h>

#include "engine/base/Log.h"
#include "native/DesktopActions.h"

namespace {
constexpr const char* kTag = "DesktopHost";
constexpr int kOpenButtonId = 1;
constexpr int kCloseButtonId = 0;
}  // namespace

void askWithMessageBox(const AlertRequest& request, const AlertAnswer& answer) {
  // Room for both buttons, with count telling how many are filled: when openButton is empty, the
  // close button takes index 0 and count is 1.
  SDL_MessageBoxButtonData buttons[2];
  int count = 0;
  if (!request.openButton.empty()) {
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kOpenButtonId,
                        request.openButton.c_str()};
  }
  buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCloseButtonId,
                      request.closeButton.c_str()};
  // The box borrows its texts from request through c_str, which holds because the call below
  // returns only once the box is gone.
  const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION,
                                  nullptr,
                                  request.title.c_str(),
                                  request.message.c_str(),
                                  count,
                                  buttons,
                                  nullptr};
  int chosen = kCloseButtonId;
  if (SDL_ShowMessageBox(&box, &chosen) < 0) {
    ENGINE_LOGW(kTag, "cannot show the alert: %s", SDL_GetError());
    // Set again in case the failed call wrote to chosen, so a failure counts as close.
    chosen = kCloseButtonId;
  }
  // Compares with the open button's id instead of testing for non-zero: SDL can report -1 for a
  // box closed without a button, and that must count as close.
  if (answer) answer(chosen == kOpenButtonId);
}

DesktopActions DesktopActions::forDesktop() {
  DesktopActions actions;
  actions.openLink = [](const std::string& link) { openInBrowser(link); };
  actions.askToOpen = askWithMessageBox;
  return actions;
}
