// The browser's half of DesktopActions: a link opens in a new tab through window.open. There
// are no processes to start and no threads to wait on, and no message box: a box that blocks
// is forbidden in a page, so the composition root asks with the game's own pop-up.

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include "engine/base/Log.h"
#include "native/DesktopActions.h"

// The link reaches the script as a UTF-8 string argument, read with UTF8ToString: it is data
// for the URL parser, never part of the script's text. Only http and https are opened, once
// more here, so nothing that slipped past the game's own check can run as a javascript: link.
// "noopener": the new tab gets no handle back on the game's page (window.open then answers
// null, so a blocked pop-up cannot be told from an opened one).
//
// The body is script text made from C++ tokens: clang-format must keep off it (it would split
// "===" into "== ="), and it uses == and != only, which no C++ formatter splits.
// clang-format off
EM_JS(int, pathfork_open_in_new_tab, (const char* link), {
  if (typeof window == "undefined" || typeof window.open != "function") return 0;
  var url;
  try {
    url = new URL(UTF8ToString(link));
  } catch (e) {
    return 0;
  }
  if (url.protocol != "http:" && url.protocol != "https:") return 0;
  try {
    window.open(url.href, "_blank", "noopener");
  } catch (e) {
    return 0;
  }
  return 1;
});
// clang-format on

bool openInBrowser(const std::string& link) {
  if (pathfork_open_in_new_tab(link.c_str()) == 0) {
    ENGINE_LOGW("DesktopHost", "the browser did not take the link: %s", link.c_str());
    return false;
  }
  return true;
}
