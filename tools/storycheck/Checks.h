#pragma once
// The checks of storycheck, one concern each. Every check adds findings and never stops at
// the first; none of them throws or exits.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/storycheck/Findings.h"
#include "tools/storycheck/PlayScreen.h"
#include "tools/storycheck/Story.h"
#include "tools/storycheck/StoryRules.h"

namespace engine {
class TextBackend;
}

namespace storycheck {

// Situation name -> the ordinary pages that have a page routine (the opening page 99 left
// out). Pages of a situation that are not listed are drawn directly by the play scene.
using RoutinePages = std::map<std::string, std::set<int>>;
RoutinePages routinePagesOfGame();

// The fourteen keys of every page and the types their values are stored as, judged by how
// the game reads them. Marks pages that are not well formed.
void checkSchema(Story& story, Findings& findings);

// One page at a time, against the rules of the play scene: targets, status, chapter entries,
// the unused third option; and each situation's page count against its routines.
void checkPages(const Story& story, const StoryRules& rules, const RoutinePages& routines,
                Findings& findings);

// Over every path from start page 0: pages and endings that cannot be reached, situations
// no other situation leads into, and pages that look up a prop which some path to them
// never placed (the props table of the rules).
void checkPaths(const Story& story, const StoryRules& rules, Findings& findings);

// Every place a page names has its scene picture play_bg_<place>.png in the package, and
// the story keeps to the budget of stage pictures.
void checkPlaces(const Story& story, const std::string& packageDir, Severity missingPicture,
                 Findings& findings);

// The story folder's README.md says what every place picture shows (its "## Places"
// section, one "- `place`" line each): the pictures are drawn from it. Warnings only.
void checkPlaceNotes(const Story& story, Findings& findings);

// Every page text fits the play screen's text panel and every shown option label its
// button, laid out by the game's own text backend; a line the game would break elsewhere
// than the author did is a warning. A glyph the font lacks is an error.
void checkTextFit(const Story& story, const PlayScreen& screen, engine::TextBackend& text,
                  Findings& findings);

// ending.plist: one non-empty text for each of the eight endings. Gives the texts it read.
struct EndingTexts {
  std::string path;
  std::vector<std::pair<std::string, std::string>> texts;  // ending name, its text
};
EndingTexts checkEndingTexts(const std::string& storyFolder, Findings& findings);

// Every line of the ending texts stays one line in the ending scene's text window.
void checkEndingTextFit(const EndingTexts& endings, engine::TextBackend& text, Findings& findings);

}  // namespace storycheck
