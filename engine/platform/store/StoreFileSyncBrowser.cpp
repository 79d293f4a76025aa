#include <emscripten.h>

#include "engine/platform/store/StoreFileSync.h"

namespace {

// The page's loader (web/pre.js) keeps one write-back to IndexedDB at a time; a page without
// it (a test harness) has nothing to write back to.
EM_JS(void, saveProgressToBrowser, (), {
  if (Module['pathforkSaveProgress']) Module['pathforkSaveProgress']();
});

}  // namespace

namespace engine {

void storeFileSaved() {
  saveProgressToBrowser();
}

}  // namespace engine
