// Windows: the roaming application data folder, %APPDATA%\pathfork. The variable is read in
// UTF-16 (the ANSI getenv would mangle a user name in another script) and the path turned
// into UTF-8.

#include <stdlib.h>

#include <filesystem>

#include "engine/base/Utf8Paths.h"
#include "launch/DataFolder.h"

std::string defaultDataFolder() {
  if (const wchar_t* appData = ::_wgetenv(L"APPDATA"); appData && *appData) {
    return engine::utf8FromPath(std::filesystem::path(appData) / "pathfork");
  }
  return "pathfork-data";
}
