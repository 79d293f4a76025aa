// The Linux desktop's way to the browser: xdg-open. The question is SDL's message box
// (DesktopActionsMessageBox.cpp, shared with Windows).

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
