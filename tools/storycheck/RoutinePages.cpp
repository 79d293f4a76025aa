/*
 * Gathers the play scene's routine table into page sets by situation; one with only an
 * opening-page row keeps an empty set.
 */
#include "play/PlayScene.h"
#include "tools/storycheck/Checks.h"

namespace storycheck {

RoutinePages routinePagesOfGame() {
  RoutinePages pages;
  for (const PlayScene::PageRoutine& row : PlayScene::routineTable()) {
    std::set<int>& of = pages[row.situation];
    if (row.page != QuizData::kOpeningPage) of.insert(row.page);
  }
  return pages;
}

}  // namespace storycheck
