#pragma once
// Reads a run's trace against its plan: each choice must lead to its page, and the page must
// reach its text and options, its game over or its ending within the time allowed, with no
// warning on the way other than those of things outside the story (the web API not
// answering) and of pictures and sounds that are not made yet.

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "tests/story/WalkPlan.h"

namespace walker {

// The pictures and sounds the package is meant to have (the art and sound manifests): one
// of these missing is a broken package, anything else missing is not made yet.
struct MadeAssets {
  std::set<std::string> files;  // "chara_0.png", "click.ogg", and atlas frames by frame name
  static MadeAssets read(const std::string& artManifest, const std::string& soundManifest);
};

// A choice that leads to the wrong page, or to a page that never gets anywhere, ends the
// verdict there (what follows in the trace no longer belongs to the plan); a warning only
// fails the choice during which it came, and the rest of the run is still judged.
struct RunVerdict {
  std::vector<bool> walked;           // per step of the run: it passed
  std::vector<std::string> failures;  // empty when every step passed
  std::set<PageRef> pagesShown;       // pages that reached what they should
  std::set<int> endings;
  std::set<std::string> notYetMade;  // missing pictures and sounds that were allowed
};

RunVerdict judgeRun(const WalkRun& run, const storycheck::Story& story,
                    const storycheck::StoryRules& rules, const std::vector<nlohmann::json>& events,
                    const MadeAssets& made, double secondsPerPage);

}  // namespace walker
