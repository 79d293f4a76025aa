// The Linux desktop's half of DesktopActions: the browser through xdg-open, the question in
// SDL's message box.

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/base/Log.h"
#include "native/DesktopActions.h"

extern char** environ;

namespace {
constexpr const char* kTag = "DesktopHost";
constexpr int kOpenButtonId = 1;
constexpr int kCloseButtonId = 0;
}  // namespace

bool openInBrowser(const std::string& link) {
  // No shell: the link is xdg-open's one argument, whatever it holds.
  std::string program = "xdg-open";
  std::string argument = link;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  const int status = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
  if (status != 0) {
    ENGINE_LOGW(kTag, "cannot start xdg-open: %s", std::strerror(status));
    return false;
  }
  // xdg-open may live as long as the browser it started; a waiter of its own reaps it so the
  // game neither blocks nor leaves a zombie behind.
  std::thread([child] {
    int ignored = 0;
    while (waitpid(child, &ignored, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

void askWithMessageBox(const AlertRequest& request, const AlertAnswer& answer) {
  SDL_MessageBoxButtonData buttons[2];
  int count = 0;
  if (!request.openButton.empty()) {
    buttons[count++] = {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kOpenButtonId,
                        request.openButton.c_str()};
  }
  buttons[count++] = {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCloseButtonId,
                      request.closeButton.c_str()};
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
    chosen = kCloseButtonId;
  }
  if (answer) answer(chosen == kOpenButtonId);
}

DesktopActions DesktopActions::forDesktop() {
  DesktopActions actions;
  actions.openLink = [](const std::string& link) { openInBrowser(link); };
  actions.askToOpen = askWithMessageBox;
  return actions;
}
