// Page by page, what the play scene needs of a page: options that lead somewhere real, a
// status that fits what its script does, chapter entries the table of contents can show,
// and as many pages as the situation's routines stage.

#include <algorithm>

#include "app/Catalogue.h"
#include "tools/storycheck/Checks.h"

namespace storycheck {
namespace {

// A page of the table of contents lists this many chapter entries of a situation.
constexpr int kMaxChapterEntries = 11;
// Its rows keep chapter titles to this many characters, clear of the page numbers.
constexpr size_t kMaxTitleCharacters = 12;
// A label says what the hero does: one character hardly does.
constexpr size_t kMinLabelCharacters = 2;

// Characters, not bytes: every byte but a UTF-8 continuation byte starts one.
size_t characters(const std::string& text) {
  // Continuation bytes look like 10xxxxxx, so masking with 0xC0 leaves exactly 0x80 for them: the
  // two bytes C3 A9 count as one character. Combining marks count separately.
  size_t count = 0;
  for (unsigned char c : text)
    count += (c & 0xC0u) != 0x80u;
  return count;
}

// Only 0 and 1 are passed in; the third option is dealt with in checkPage without a name.
const char* optionName(int option) {
  return option == 0 ? "option A" : "option B";
}

bool isStart(const std::string& situation) {
  return situation == situationName(static_cast<int>(Situation::Start));
}

// Every situation but start has a routine for its arrival (page 0) before its own scripts
// land; only the rest tells that the scripts are there and how many pages they stage.
bool scriptsLanded(const std::string& situation, const std::set<int>* routines) {
  // With the routine set {0} this is true for start and false for any other situation. A null or
  // empty set gives false, which is what lets checkPageCount read the last element afterwards.
  return routines && std::any_of(routines->begin(), routines->end(),
                                 [&](int page) { return page > 0 || isStart(situation); });
}

// One option of a page that offers its options; false when the target is unusable.
bool checkTarget(const Story& story, const SituationFile& file, int number, int option,
                 Findings& findings) {
  // The tests run in a fixed order and stop at the first failure, so an option gets at most one
  // finding here. The name must be known before the situation it names is looked up and
  // dereferenced.
  const QuizData& quiz = *file.pages[static_cast<size_t>(number)].quiz;
  const std::string& place = quiz.optionPlace[option];
  const int next = quiz.optionNext[option];
  const std::string who = optionName(option);
  if (situationOfName(place) < 0) {
    findings.error(file.path, number, who + " names the unknown situation \"" + place + "\"");
    return false;
  }
  // Tested ahead of the range check so that this number gets its own explanation, even when the
  // target's file was not read and its range is not checked.
  if (next == QuizData::kOpeningPage) {
    findings.error(file.path, number,
                   who + " names page 99, which stands for the opening; name page 0");
    return false;
  }
  const int count = story.pageCount(place);
  // The range is judged only when the target's file was read; otherwise its page count says
  // nothing about the option. With 5 pages, 0 to 4 pass and 5 is an error.
  if (story.situation(place)->state == SituationFile::State::Read && (next < 0 || next >= count)) {
    findings.error(file.path, number,
                   who + " names " + pageName({place, next}) + ", which does not exist (" + place +
                       " has " + std::to_string(count) + " pages)");
    return false;
  }
  if (place != file.name && next != 0) {
    findings.error(file.path, number,
                   who + " enters " + place + " at page " + std::to_string(next) +
                       "; another situation is entered at its arrival, page 0");
    return false;
  }
  // Start is exempt, so its later pages may lead back to its page 0. Start's page 0 naming itself
  // is still caught by the next test.
  if (place == file.name && next == 0 && !isStart(place)) {
    findings.error(file.path, number,
                   who + " goes back to page 0, which stages the arrival in " + place + " again");
    return false;
  }
  if (place == file.name && next == number) {
    findings.error(file.path, number, who + " leads back to the page itself");
    return false;
  }
  return true;
}

// Labels and targets are judged independently, so one page can get findings about both. Runs only
// for pages with status 0 that are not the way home.
void checkOptions(const Story& story, const SituationFile& file, int number, Findings& findings) {
  const QuizData& quiz = *file.pages[static_cast<size_t>(number)].quiz;
  for (int option = 0; option < 2; ++option) {
    const std::string& label = quiz.optionText[option];
    if (label.empty()) {
      findings.error(file.path, number, std::string(optionName(option)) + " has no label");
    } else if (characters(label) < kMinLabelCharacters) {
      findings.warning(file.path, number,
                       std::string(optionName(option)) + " label \"" + label +
                           "\" is one character; say what the hero does in " +
                           std::to_string(kMinLabelCharacters) + " or more");
    }
  }
  // Two empty labels are also equal, but each has been reported as missing already.
  if (!quiz.optionText[0].empty() && quiz.optionText[0] == quiz.optionText[1]) {
    findings.warning(file.path, number,
                     "both options have the label \"" + quiz.optionText[0] + "\"");
  }
  // Both results are stored before they are combined, so a bad first target does not keep the
  // second from being checked.
  const bool a = checkTarget(story, file, number, 0, findings);
  const bool b = checkTarget(story, file, number, 1, findings);
  // Targets are compared only when both are usable; two options sharing the same broken target
  // would otherwise get a warning on top of their errors.
  if (a && b && quiz.optionPlace[0] == quiz.optionPlace[1] &&
      quiz.optionNext[0] == quiz.optionNext[1]) {
    findings.warning(file.path, number, "both options lead to the same page");
  }
}

// Pages fall into two groups. Those whose script leaves by itself (an ending or the way home) must
// have status 2; all others must have 0 or 1. The routine and game over tests further down then
// apply to both groups.
void checkStatus(const Story& story, const SituationFile& file, int number, const StoryRules& rules,
                 const std::set<int>* routines, Findings& findings) {
  const PageRef here(file.name, number);
  const QuizData& quiz = *file.pages[static_cast<size_t>(number)].quiz;
  const std::string ending = rules.endingOf(here);
  // An ending takes precedence in the wording; the way home is described as such only when
  // endingOf returns an empty string.
  if (!ending.empty() || here == rules.wayHome) {
    const std::string what = ending.empty() ? "takes the hero home by itself"
                                            : "hands over to the ending \"" + ending + "\"";
    if (quiz.status != 2) {
      findings.error(
          file.path, number,
          "its script " + what + ", so its status must be 2, not " + std::to_string(quiz.status));
    }
    if (!ending.empty() && !quiz.useTitle) {
      findings.error(file.path, number,
                     "an ending page must be a chapter entry (use_title 1), so the table of "
                     "contents can replay it");
    }
    // The options of such a page stay hidden, so a target that exists is enough and a bad one is
    // only a warning. A known situation whose file was not read gets the benefit of the doubt, and
    // the name is tested first because the lookup after it is dereferenced.
    for (int option = 0; option < 2; ++option) {
      const std::string& place = quiz.optionPlace[option];
      const int next = quiz.optionNext[option];
      if (situationOfName(place) >= 0 &&
          (story.situation(place)->state != SituationFile::State::Read ||
           story.page({place, next}))) {
        continue;
      }
      findings.warning(file.path, number,
                       std::string(optionName(option)) + " is never shown (the page " + what +
                           ") and names no page; let it name one, such as page 0 of " + file.name);
    }
  } else if (quiz.status != 0 && quiz.status != 1) {
    findings.error(file.path, number,
                   "status " + std::to_string(quiz.status) +
                       " shows the text without options; only the ending pages and the way home "
                       "go on by themselves, every other page has status 0 or 1");
  }
  // A page without options needs a routine to go on, or only the close button leads away
  // (the play scene says so too), whether or not the situation's other routines are there.
  if (quiz.status != 0 && quiz.status != 1 && !(routines && routines->count(number))) {
    // This can come on top of the error above: an ordinary page with status 3 and no routine gets
    // both, since each needs its own correction.
    findings.error(file.path, number,
                   "status " + std::to_string(quiz.status) +
                       " needs a page routine to go on after its text, and this page has none");
  }
  if (quiz.status == 1) {
    for (int option = 0; option < 2; ++option) {
      // Naming page 0 of the same situation is what checkTarget rejects outside start. The two
      // rules do not clash, because checkOptions is skipped for status 1.
      if (quiz.optionPlace[option] != file.name || quiz.optionNext[option] != 0) {
        findings.warning(file.path, number,
                         std::string("a game over's ") + optionName(option) +
                             " is never shown; let it name page 0 of " + file.name);
      }
    }
  }
}

// Expects a well-formed page, which checkPages makes sure of. Its tests do not stop one another,
// so a single run can list several problems of the page.
void checkPage(const Story& story, const SituationFile& file, int number, const StoryRules& rules,
               const std::set<int>* routines, Findings& findings) {
  const QuizData& quiz = *file.pages[static_cast<size_t>(number)].quiz;
  // Text made only of spaces, tabs and line breaks counts as no text.
  if (quiz.text.find_first_not_of(" \t\n") == std::string::npos) {
    findings.error(file.path, number, "has no text");
  }
  if (!quiz.optionText[2].empty() || !quiz.optionPlace[2].empty() || quiz.optionNext[2] != 0) {
    findings.warning(file.path, number,
                     "the third option is read but never shown; leave it \"\", \"\" and 0");
  }
  // The three title cases exclude each other, so at most one is reported. A title of 12 characters
  // passes and one of 13 is a warning.
  if (quiz.useTitle && quiz.titleName.empty()) {
    findings.error(file.path, number, "is a chapter entry without a title_name");
  } else if (quiz.useTitle && characters(quiz.titleName) > kMaxTitleCharacters) {
    findings.warning(file.path, number,
                     "title_name \"" + quiz.titleName + "\" is " +
                         std::to_string(characters(quiz.titleName)) +
                         " characters; the table of contents keeps chapter titles to " +
                         std::to_string(kMaxTitleCharacters));
  } else if (!quiz.useTitle && !quiz.titleName.empty()) {
    findings.warning(file.path, number,
                     "has a title_name but is no chapter entry (use_title is not 1)");
  }
  checkStatus(story, file, number, rules, routines, findings);
  // The way home is left out even if its status is wrongly 0: checkStatus has reported that, and
  // its options get their own milder test there.
  if (quiz.status == 0 && PageRef(file.name, number) != rules.wayHome) {
    checkOptions(story, file, number, findings);
  }
}

// Leaves early when the routines have not landed; this also covers a null `routines`, which is
// dereferenced below.
void checkPageCount(const SituationFile& file, const std::set<int>* routines, Findings& findings) {
  const int count = static_cast<int>(file.pages.size());
  if (!scriptsLanded(file.name, routines)) {
    findings.warning(file.path, -1,
                     "the play scene has no page routines for " + file.name +
                         " yet (its pages are drawn directly); the page count is not checked");
    return;
  }
  // The set is ordered, so its last element is the highest staged page: {0, 1, 7} requires exactly
  // 8 pages. Gaps between the numbers are not looked at.
  const int staged = *routines->rbegin() + 1;
  if (count != staged) {
    findings.error(file.path, -1,
                   "has " + std::to_string(count) + " pages; its page routines stage pages 0 to " +
                       std::to_string(staged - 1));
  }
}

// Works on the file as a whole and counts every page, including those that are not well formed and
// that checkPage never sees.
void checkChapterEntries(const SituationFile& file, const StoryRules& rules, Findings& findings) {
  int entries = 0;
  for (const StoryPage& page : file.pages) {
    if (page.quiz->useTitle) ++entries;
  }
  if (entries > kMaxChapterEntries) {
    findings.error(file.path, -1,
                   "has " + std::to_string(entries) +
                       " chapter entries; the table of contents "
                       "shows " +
                       std::to_string(kMaxChapterEntries));
  }
  if (!file.pages.empty() && !file.pages[0].quiz->useTitle) {
    findings.error(file.path, 0, "the arrival page must be the first chapter entry (use_title 1)");
  }
  // A situation without a game over is merely unusual, hence a warning; an empty file gets none.
  bool gameOver = false;
  for (const StoryPage& page : file.pages)
    gameOver = gameOver || page.quiz->status == 1;
  if (!file.pages.empty() && !gameOver) findings.warning(file.path, -1, "has no game over");
  for (const EndingPage& ending : rules.endings) {
    // Catches ending pages that do not exist and so are never visited page by page. With 5 pages,
    // an ending on page 4 is fine and one on page 5 is reported.
    if (ending.page.first == file.name &&
        ending.page.second >= static_cast<int>(file.pages.size())) {
      findings.error(file.path, -1,
                     "has no page " + std::to_string(ending.page.second) +
                         ", whose script hands over to the ending \"" + ending.ending + "\"");
    }
  }
}

}  // namespace

// Files that were not read are skipped, as their pages would prove nothing. A situation absent
// from `routines` passes a null pointer down, which the checks below take as "no routines".
void checkPages(const Story& story, const StoryRules& rules, const RoutinePages& routines,
                Findings& findings) {
  for (const SituationFile& file : story.situations) {
    if (file.state != SituationFile::State::Read) continue;
    auto found = routines.find(file.name);
    const std::set<int>* pages = found == routines.end() ? nullptr : &found->second;
    checkPageCount(file, pages, findings);
    checkChapterEntries(file, rules, findings);
    for (size_t n = 0; n < file.pages.size(); ++n) {
      // A malformed page is skipped but keeps its number, so the pages after it still match their
      // routines and rules.
      if (file.pages[n].wellFormed)
        checkPage(story, file, static_cast<int>(n), rules, pages, findings);
    }
  }
}

}  // namespace storycheck
