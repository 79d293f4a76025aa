// The phone's half of DesktopActions. On the phone the host activity opens links (its
// launchUrl and the share calls); the desktop host, which only a run asking for it would put
// there, has no browser to start: the process may not spawn one, and bionic before Android 9
// has no posix_spawn at all.

#include "engine/base/Log.h"
#include "native/DesktopActions.h"

bool openInBrowser(const std::string& link) {
  ENGINE_LOGW("DesktopHost",
              "no browser to open %s from the phone's game: its activity opens links",
              link.c_str());
  return false;
}
