#pragma once
// The story map: every page as a node, one cluster per situation, every option as an edge;
// game overs, endings and the way home marked, and (given a player's progress) the pages
// that player has read filled in. Drawn by Graphviz's dot.

#include <set>
#include <string>

#include "tools/storycheck/Story.h"
#include "tools/storycheck/StoryRules.h"

namespace storycheck {

// The map in dot's language. `read` may be null (no progress to show).
std::string storyMapDot(const Story& story, const StoryRules& rules, const std::set<PageRef>* read);

// Writes the map to `path`: a .dot file as it is, a .svg, .png or .pdf file drawn by dot
// (found on PATH, run without a shell). false and a message in `error` when it cannot.
bool writeStoryMap(const std::string& dot, const std::string& path, std::string& error);

}  // namespace storycheck
