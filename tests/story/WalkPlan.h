#pragma once
// How the story walker covers every option edge of a situation with few runs of the game:
// a run opens the situation, takes the shortest route of choices to the nearest page with an
// option not walked yet, takes it, and goes on from where it landed, until it lands on a
// game over, an ending, another situation's arrival or a page with nothing left to walk
// nearby. Every choice of a run is checked, the ones on the way included.

#include <string>
#include <vector>

#include "tools/storycheck/Story.h"
#include "tools/storycheck/StoryRules.h"

namespace walker {

using storycheck::PageRef;

// What a page does once the dispatch has it, as the trace shows it. The way home shows no
// text of its own: its script loads start page 0, whose text and options come up instead.
struct Arrival {
  enum class Kind { Options, GameOver, Ending, WayHome, TextOnly };
  Kind kind = Kind::Options;
  int ending = -1;  // for Ending: the catalogue's number
};
Arrival arrivalOf(const storycheck::Story& story, const storycheck::StoryRules& rules,
                  const PageRef& page);

struct WalkStep {
  PageRef from;
  int option = 0;  // 0: option A (right), 1: option B (left)
  PageRef to;
};

struct WalkRun {
  std::string situation;
  std::vector<WalkStep> steps;
};

struct WalkPlan {
  std::vector<WalkRun> runs;
  std::vector<storycheck::StoryEdge> edges;        // every option edge out of the situation's pages
  std::vector<storycheck::StoryEdge> unreachable;  // edges no route from page 0 gets to
};

WalkPlan planWalks(const storycheck::Story& story, const storycheck::StoryRules& rules,
                   const std::string& situation);

// The headless input for a run: wait for the opening, then each choice and the wait for
// what it leads to (at most `secondsPerPage` each).
std::string inputScript(const WalkRun& run, const storycheck::Story& story,
                        const storycheck::StoryRules& rules, double secondsPerPage);

}  // namespace walker
