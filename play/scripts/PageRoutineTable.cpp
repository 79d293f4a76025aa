// The one table of page routines: (situation, page) -> routine, with the redraw flag each
// routine returns, made from the per-situation lists in pages/. Pages not listed are drawn
// directly by the dispatch.

#include "play/PlayScene.h"

const std::vector<PlayScene::PageRoutine>& PlayScene::routineTable() {
  static const std::vector<PageRoutine> table = {
#define PAGE(situation, page, routine, redraw) {#situation, page, &PlayScene::routine, redraw},
#include "play/scripts/AllPages.inc"
#undef PAGE
  };
  return table;
}
