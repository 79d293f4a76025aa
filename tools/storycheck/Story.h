#pragma once
// The story as storycheck sees it: every situation file of the catalogue, each page both as
// the file holds it (for the schema) and as the game reads it (QuizData, for everything
// else), and the option edges between pages.

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/core/Ref.h"
#include "story/QuizData.h"
#include "tools/storycheck/Findings.h"
#include "tools/storycheck/StoryRules.h"

namespace storycheck {

struct StoryPage {
  engine::Value raw;
  engine::RefPtr<QuizData> quiz;
  bool wellFormed = true;  // cleared by the schema check; content checks skip such pages

  // The file gives the page's place as a <string>. A page that is no dictionary, or whose
  // place is stored as another type, is a schema error already and names no place the
  // author meant.
  bool writesPlace() const { return raw.isDict() && raw.has("place") && raw["place"].isString(); }
};

struct SituationFile {
  enum class State { Missing, Unreadable, Read };
  std::string name;
  std::string path;  // as findings name it
  State state = State::Missing;
  std::vector<StoryPage> pages;
};

struct Story {
  std::string folder;
  std::vector<SituationFile> situations;  // in catalogue order, all ten

  const SituationFile* situation(const std::string& name) const;
  const StoryPage* page(const PageRef& ref) const;
  int pageCount(const std::string& name) const;  // 0 for a missing or unreadable file
  // Every file was read: only then do path-wide checks (reachability, props) mean anything.
  bool complete() const;
};

// Reads the folder's ten situation files; a file that is missing, unreadable or whose root
// is not an array is a finding and counts as a situation without pages. Uses the engine's
// FileUtils (its search paths are set to the folder) and drains the autorelease pool.
Story loadStory(const std::string& folder, Findings& findings);

// An option of a status-0 page that names an existing page, or the page that takes the
// hero home by itself (option -1).
struct StoryEdge {
  PageRef from;
  int option = 0;
  PageRef to;
};
std::vector<StoryEdge> storyEdges(const Story& story, const StoryRules& rules);

std::string pageName(const PageRef& page);  // "shibuya page 7"

}  // namespace storycheck
