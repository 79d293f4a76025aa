// One call into each library of the web prefix. Runs under node as well as in a page:
// it opens no window and no audio device, which need a browser.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <plist/plist.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

namespace {

bool checkSdl() {
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::printf("probe: SDL_Init failed: %s\n", SDL_GetError());
    return false;
  }
  SDL_version version;
  SDL_GetVersion(&version);
  std::printf("probe: SDL %d.%d.%d\n", version.major, version.minor, version.patch);
  return true;
}

bool checkLibraries() {
  // These report the libraries linked at run time, not the versions of the headers compiled
  // against.
  const SDL_version* image = IMG_Linked_Version();
  const SDL_version* mixer = Mix_Linked_Version();
  std::printf("probe: SDL_image %d.%d.%d, SDL_mixer %d.%d.%d\n", image->major, image->minor,
              image->patch, mixer->major, mixer->minor, mixer->patch);
  // IMG_Init returns a mask of the formats it has ready. JPG is asked for too, but just a missing
  // PNG fails the probe.
  if ((IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) & IMG_INIT_PNG) == 0) {
    std::printf("probe: IMG_Init has no PNG: %s\n", IMG_GetError());
    return false;
  }
  if (TTF_Init() != 0) {
    std::printf("probe: TTF_Init failed: %s\n", TTF_GetError());
    return false;
  }
  int major = 0, minor = 0, patch = 0;
  TTF_GetFreeTypeVersion(&major, &minor, &patch);
  std::printf("probe: SDL_ttf with FreeType %d.%d.%d\n", major, minor, patch);
  return true;
}

bool checkSqlite() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    std::printf("probe: sqlite3_open failed\n");
    // SQLite can hand back a handle even when opening fails, and it still has to be closed;
    // closing null does nothing.
    sqlite3_close(db);
    return false;
  }
  // sqlite3_exec stops at the first statement that fails, so one result covers both the CREATE and
  // the INSERT.
  const bool ok = sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr,
                               nullptr) == SQLITE_OK;
  std::printf("probe: SQLite %s in memory %s\n", sqlite3_libversion(), ok ? "works" : "fails");
  sqlite3_close(db);
  return ok;
}

bool checkPlist() {
  const char xml[] =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
      "<key>page</key><integer>7</integer></dict></plist>";
  plist_t root = nullptr;
  plist_from_xml(xml, static_cast<uint32_t>(std::strlen(xml)), &root);
  // If parsing leaves root null, page is null too and value stays 0, which the comparison with 7
  // turns into a failure.
  plist_t page = root ? plist_dict_get_item(root, "page") : nullptr;
  uint64_t value = 0;
  if (page && plist_get_node_type(page) == PLIST_UINT) {
    plist_get_uint_val(page, &value);
  }
  if (root) {
    // page belongs to root and goes with it; the number has already been copied into value.
    plist_free(root);
  }
  std::printf("probe: plist page = %llu\n", static_cast<unsigned long long>(value));
  return value == 7;
}

}  // namespace

int main() {
  // Stops at the first check that fails, so the last detail line printed points to the culprit.
  // The quit calls below run either way, and the exit status carries the result to the caller.
  const bool ok = checkSdl() && checkLibraries() && checkSqlite() && checkPlist();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  std::printf("probe: %s\n", ok ? "all libraries answer" : "FAILED");
  return ok ? 0 : 1;
}
