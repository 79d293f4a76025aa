// The XDG base directory rule: the data folder is under $XDG_DATA_HOME, by default
// ~/.local/share.

#include <cstdlib>

#include "engine/base/Utf8Paths.h"
#include "launch/DataFolder.h"

std::string defaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return engine::utf8FromPath(engine::pathFromUtf8(xdg) / "pathfork");
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return engine::utf8FromPath(engine::pathFromUtf8(home) / ".local" / "share" / "pathfork");
  }
  return "pathfork-data";
}
