// Every page passes through here: read marks first, then the page's routine or a direct
// draw, then the scene picture when the routine asks for it.

#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "play/PlayScene.h"

using namespace engine;

const PlayScene::PageRoutine* PlayScene::findRoutine(const std::string& situation, int page) {
  static const auto* index = [] {
    auto* byPage = new std::map<std::pair<std::string, int>, const PageRoutine*>();
    for (const PageRoutine& row : routineTable())
      (*byPage)[{row.situation, row.page}] = &row;
    return byPage;
  }();
  auto found = index->find({situation, page});
  return found == index->end() ? nullptr : found->second;
}

void PlayScene::drawSituation() {
  if (!quizData) return;
  RefPtr<QuizData> page = quizData;  // a routine may load another page
  const std::string& name = page->situation;
  const int situation = situationOfName(name);
  // The marks are store keys made of the name: only pages of the story get one.
  const bool marked = situation >= 0 && page->found();
  // The opening page is recorded as page 0: there is no "read_<name>_99".
  const int mark = page->page == QuizData::kOpeningPage ? 0 : page->page;
  // Read before this visit, that is before the mark below: only such a page may hurry.
  pageWasRead_ = marked && app->getReadSituationPage(name, mark);
  staging_ = true;
  updateStagingSpeed();
  if (marked) {
    app->setReadSituation(name);
    app->setReadSituationPage(name, mark);
  }

  bool redraw = true;
  if (situation >= 0) {
    app->currentSituation = static_cast<Situation>(situation);
    const PageRoutine* row = findRoutine(name, page->page);
    Trace::emit("page", {{"situation", Value(name)},
                         {"page", Value(page->page)},
                         {"routine", Value(row != nullptr)},
                         {"redraw", Value(row ? row->redraw : true)}});
    if (row) {
      redraw = (this->*(row->routine))();
      // The event above has told the table's flag before the routine ran (so that it comes
      // before the draws the routine makes); the two must agree, and a test runs every
      // routine to prove it. A routine that disagrees is a fault of the table: say so.
      if (redraw != row->redraw) {
        ENGINE_LOGE(
            "PlayScene", "%s page %d: the routine returned redraw %s, its table row says %s",
            name.c_str(), page->page, redraw ? "true" : "false", row->redraw ? "true" : "false");
      }
    } else {
      // Without options and without a routine to go on, only the close button leads away.
      if (page->found() && page->status != 0 && page->status != 1) {
        ENGINE_LOGW("PlayScene",
                    "%s page %d: \"status\" is %d, which shows the text without options, and "
                    "the page has no routine to go on from it",
                    QuizData::fileOf(name).c_str(), page->page, page->status);
      }
      drawQuiz();
    }
  } else {
    // Only a page routine naming no situation gets here (options never lead outside the
    // story): the picture, nothing to play.
    Trace::emit("page", {{"situation", Value(name)},
                         {"page", Value(page->page)},
                         {"routine", Value(false)},
                         {"redraw", Value(true)}});
  }
  if (redraw) reDrawBg();
}
