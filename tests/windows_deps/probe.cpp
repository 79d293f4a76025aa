// One call into each library of the Windows prefix. A console program with no window and
// no audio device, so wine runs it without a display.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <curl/curl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <plist/plist.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

namespace {

bool checkSdl() {
  // Only the subsystems that need neither a display nor a sound device.
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    std::printf("probe: SDL_Init failed: %s\n", SDL_GetError());
    return false;
  }
  SDL_version version;
  // Reports the library loaded at run time, not the headers the probe was built with.
  SDL_GetVersion(&version);
  std::printf("probe: SDL %d.%d.%d\n", version.major, version.minor, version.patch);
  return true;
}

bool checkSdlLibraries() {
  // The three version calls work before their libraries are initialised, so the versions are
  // printed even if a step below fails.
  const SDL_version* image = IMG_Linked_Version();
  const SDL_version* ttf = TTF_Linked_Version();
  const SDL_version* mixer = Mix_Linked_Version();
  std::printf("probe: SDL_image %d.%d.%d, SDL_ttf %d.%d.%d, SDL_mixer %d.%d.%d\n", image->major,
              image->minor, image->patch, ttf->major, ttf->minor, ttf->patch, mixer->major,
              mixer->minor, mixer->patch);
  // Returns the mask of formats that are ready rather than an error code, so the PNG bit itself is
  // tested.
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    std::printf("probe: IMG_Init has no PNG: %s\n", IMG_GetError());
    return false;
  }
  if (TTF_Init() != 0) {
    std::printf("probe: TTF_Init failed: %s\n", TTF_GetError());
    return false;
  }
  const int formats = Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  // Both bits must be there: with Ogg alone the masked value differs from the pair and the check
  // fails.
  if ((formats & (MIX_INIT_OGG | MIX_INIT_MP3)) != (MIX_INIT_OGG | MIX_INIT_MP3)) {
    std::printf("probe: Mix_Init lacks Ogg or MP3: %s\n", Mix_GetError());
    return false;
  }
  return true;
}

bool checkFreetype() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) {
    std::printf("probe: FT_Init_FreeType failed\n");
    return false;
  }
  FT_Int major = 0, minor = 0, patch = 0;
  // The version is asked of a library instance, so this has to come before FT_Done_FreeType.
  FT_Library_Version(library, &major, &minor, &patch);
  FT_Done_FreeType(library);
  std::printf("probe: FreeType %d.%d.%d\n", major, minor, patch);
  return true;
}

bool checkCurl() {
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    std::printf("probe: curl_global_init failed\n");
    return false;
  }
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  bool https = false;
  // The protocol list ends with a null pointer. A build of curl without TLS has no "https" in it,
  // and that alone fails the check.
  for (const char* const* protocol = info->protocols; *protocol != nullptr; ++protocol) {
    https = https || std::strcmp(*protocol, "https") == 0;
  }
  std::printf("probe: %s (https %s)\n", curl_version(), https ? "yes" : "no");
  curl_global_cleanup();
  return https;
}

bool checkSqlite() {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    std::printf("probe: sqlite3_open failed\n");
    // A failed open can still leave a handle to release; closing a null one does nothing.
    sqlite3_close(db);
    return false;
  }
  // Runs both statements and stops at the first error, so one result covers creating the table and
  // writing to it.
  const bool ok = sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES (1);", nullptr, nullptr,
                               nullptr) == SQLITE_OK;
  std::printf("probe: SQLite %s in memory %s\n", sqlite3_libversion(), ok ? "works" : "fails");
  sqlite3_close(db);
  return ok;
}

bool checkPlist() {
  plist_t dict = plist_new_dict();
  // The dictionary takes over the new node, so freeing the dictionary frees both.
  plist_dict_set_item(dict, "page", plist_new_uint(7));
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(dict, &xml, &length);
  // Freed before the XML is read back, so the 7 can only come from the parsed text.
  plist_free(dict);
  plist_t root = nullptr;
  if (xml != nullptr) {
    plist_from_xml(xml, length, &root);
    plist_to_xml_free(xml);
  }
  // Still owned by root, so it is not freed by itself. If any step failed, value stays 0 and the
  // check returns false.
  plist_t page = root ? plist_dict_get_item(root, "page") : nullptr;
  uint64_t value = 0;
  if (page && plist_get_node_type(page) == PLIST_UINT) {
    plist_get_uint_val(page, &value);
  }
  if (root) {
    plist_free(root);
  }
  std::printf("probe: plist page = %llu after a round trip through XML\n",
              static_cast<unsigned long long>(value));
  return value == 7;
}

}  // namespace

int main(int, char**) {
  // Stops at the first check that fails, so that check's message is the last one before the FAILED
  // line.
  const bool ok = checkSdl() && checkSdlLibraries() && checkFreetype() && checkCurl() &&
                  checkSqlite() && checkPlist();
  // Reached after a failure too. The add-on libraries are shut down before SDL, which they build
  // on.
  Mix_Quit();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  std::printf("probe: %s\n", ok ? "all libraries answer" : "FAILED");
  return ok ? 0 : 1;
}
