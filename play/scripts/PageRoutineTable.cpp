// The one table of page routines: (situation, page) -> routine, with the redraw flag each
// routine returns. Pages not listed are drawn directly by the dispatch.

#include "play/PlayScene.h"

const std::vector<PlayScene::PageRoutine>& PlayScene::routineTable() {
  static const std::vector<PageRoutine> table = {
      // Openings: the card is there at once; the picture is redrawn under it.
      {"start", 99, &PlayScene::_drawSituation_start_begin, true},
      {"tachikawa", 99, &PlayScene::_drawSituation_tachikawa_begin, true},
      {"shinjuku", 99, &PlayScene::_drawSituation_shinjuku_begin, true},
      {"shibuya", 99, &PlayScene::_drawSituation_shibuya_begin, true},
      {"daikanyama", 99, &PlayScene::_drawSituation_daikanyama_begin, true},
      {"yokohama", 99, &PlayScene::_drawSituation_yokohama_begin, true},
      {"tokyo", 99, &PlayScene::_drawSituation_tokyo_begin, true},
      {"tokyo_tower", 99, &PlayScene::_drawSituation_tokyo_tower_begin, true},
      {"asakusa", 99, &PlayScene::_drawSituation_asakusa_begin, true},
      {"sky_tree", 99, &PlayScene::_drawSituation_sky_tree_begin, true},
      // Situation changes: the old picture stays until the card covers it.
      {"tachikawa", 0, &PlayScene::_drawSituation_tachikawa_0, false},
      {"shinjuku", 0, &PlayScene::_drawSituation_shinjuku_0, false},
      {"shibuya", 0, &PlayScene::_drawSituation_shibuya_0, false},
      {"daikanyama", 0, &PlayScene::_drawSituation_daikanyama_0, false},
      {"yokohama", 0, &PlayScene::_drawSituation_yokohama_0, false},
      {"tokyo", 0, &PlayScene::_drawSituation_tokyo_0, false},
      {"tokyo_tower", 0, &PlayScene::_drawSituation_tokyo_tower_0, false},
      {"asakusa", 0, &PlayScene::_drawSituation_asakusa_0, false},
      {"sky_tree", 0, &PlayScene::_drawSituation_sky_tree_0, false},
      // start (page 9 has no routine)
      {"start", 0, &PlayScene::_drawSituation_start_0, true},
      {"start", 1, &PlayScene::_drawSituation_start_1, true},
      {"start", 2, &PlayScene::_drawSituation_start_2, true},
      {"start", 3, &PlayScene::_drawSituation_start_3, true},
      {"start", 4, &PlayScene::_drawSituation_start_4, true},
      {"start", 5, &PlayScene::_drawSituation_start_5, false},
      {"start", 6, &PlayScene::_drawSituation_start_6, false},
      {"start", 7, &PlayScene::_drawSituation_start_7, true},
      {"start", 8, &PlayScene::_drawSituation_start_8, true},
      {"start", 10, &PlayScene::_drawSituation_start_10, true},
      {"start", 11, &PlayScene::_drawSituation_start_11, true},
      // shibuya
      {"shibuya", 1, &PlayScene::_drawSituation_shibuya_1, true},
      {"shibuya", 2, &PlayScene::_drawSituation_shibuya_2, true},
      {"shibuya", 3, &PlayScene::_drawSituation_shibuya_3, true},
      {"shibuya", 4, &PlayScene::_drawSituation_shibuya_4, true},
      {"shibuya", 5, &PlayScene::_drawSituation_shibuya_5, true},
      {"shibuya", 6, &PlayScene::_drawSituation_shibuya_6, true},
      {"shibuya", 7, &PlayScene::_drawSituation_shibuya_7, true},
      {"shibuya", 8, &PlayScene::_drawSituation_shibuya_8, false},
      {"shibuya", 9, &PlayScene::_drawSituation_shibuya_9, true},
      {"shibuya", 10, &PlayScene::_drawSituation_shibuya_10, false},
      {"shibuya", 11, &PlayScene::_drawSituation_shibuya_11, true},
      {"shibuya", 12, &PlayScene::_drawSituation_shibuya_12, false},
      {"shibuya", 13, &PlayScene::_drawSituation_shibuya_13, true},
      {"shibuya", 14, &PlayScene::_drawSituation_shibuya_14, true},
  };
  return table;
}
