/*
 * Plans runs that between them walk the option edges reachable from a situation's opening page,
 * and writes a run out as key presses and waits. planWalks groups the edges by source page and
 * searches breadth first from wherever the run stands; its set of walked edges lasts across runs,
 * so later ones go for what earlier ones left. arrivalOf decides both where a run stops and what
 * inputScript waits for, which keeps the two in step.
 */
#include "tests/story/WalkPlan.h"

#include <deque>
#include <map>
#include <set>
#include <sstream>

#include "app/Catalogue.h"

namespace walker {
namespace {

using storycheck::StoryEdge;

bool offersOptions(const storycheck::Story& story, const storycheck::StoryRules& rules,
                   const PageRef& page) {
  return arrivalOf(story, rules, page).kind == Arrival::Kind::Options;
}

// Where a run can go on choosing: pages of its own situation that offer options.
bool canGoOn(const storycheck::Story& story, const storycheck::StoryRules& rules,
             const std::string& situation, const PageRef& page) {
  return page.first == situation && offersOptions(story, rules, page);
}

}  // namespace

Arrival arrivalOf(const storycheck::Story& story, const storycheck::StoryRules& rules,
                  const PageRef& page) {
  // The order of the tests matters: an ending the catalogue knows wins over the way home, and both
  // win over the record's status. An ending name the catalogue lacks falls through, and a page
  // without a record counts as status 0.
  const std::string ending = rules.endingOf(page);
  if (!ending.empty()) {
    for (int i = 0; i < kEndingCount; ++i) {
      if (endingName(i) == ending) return Arrival{Arrival::Kind::Ending, i};
    }
  }
  const storycheck::StoryPage* found = story.page(page);
  const int status = found ? found->quiz->status : 0;
  if (page == rules.wayHome) return Arrival{Arrival::Kind::WayHome, -1};
  if (status == 0) return Arrival{Arrival::Kind::Options, -1};
  if (status == 1) return Arrival{Arrival::Kind::GameOver, -1};
  return Arrival{Arrival::Kind::TextOnly, -1};
}

WalkPlan planWalks(const storycheck::Story& story, const storycheck::StoryRules& rules,
                   const std::string& situation) {
  WalkPlan plan;
  std::map<PageRef, std::vector<StoryEdge>> out;
  for (const StoryEdge& edge : storycheck::storyEdges(story, rules)) {
    // A negative option is no choice a key can make, so such an edge is neither planned nor
    // reported as unreachable.
    if (edge.from.first != situation || edge.option < 0) continue;
    plan.edges.push_back(edge);
    out[edge.from].push_back(edge);
  }
  auto key = [](const StoryEdge& e) { return std::make_pair(e.from, e.option); };
  std::set<std::pair<PageRef, int>> walked;
  auto left = [&](const PageRef& page) {
    for (const StoryEdge& e : out[page]) {
      if (!walked.count(key(e))) return true;
    }
    return false;
  };

  const PageRef opening(situation, 0);
  // Each run that is kept walks at least one new edge, so this ends: a run that finds nothing to
  // walk from the opening has no steps and breaks the loop.
  while (true) {
    WalkRun run{situation, {}};
    PageRef here = opening;
    while (true) {
      // Breadth first over choices that keep the run going, to the nearest page with an
      // option left; `via` remembers the choice that first reached each page.
      std::map<PageRef, StoryEdge> via;
      std::deque<PageRef> open{here};
      std::set<PageRef> seen{here};
      PageRef target;
      bool found = false;
      while (!open.empty() && !found) {
        const PageRef page = open.front();
        open.pop_front();
        // Tested as a page leaves the queue, `here` first, so when the run already stands on a
        // page with an option left the route to it is empty.
        if (left(page)) {
          target = page;
          found = true;
          break;
        }
        for (const StoryEdge& e : out[page]) {
          if (canGoOn(story, rules, situation, e.to) && seen.insert(e.to).second) {
            via[e.to] = e;
            open.push_back(e.to);
          }
        }
      }
      if (!found) break;
      std::vector<WalkStep> route;
      // Follows `via` back from the target, putting each step in front, so the route comes out in
      // playing order: if 0 led to 4 and 4 to 7, then 4 -> 7 goes in first and 0 -> 4 before it.
      for (PageRef page = target; page != here; page = via[page].from)
        route.insert(route.begin(), WalkStep{via[page].from, via[page].option, page});
      // Of the options left, one that keeps the run going first.
      const StoryEdge* take = nullptr;
      // left(target) held, so `take` is set by the end. If A leads to a game over and B to a page
      // with options, both unwalked, B replaces A and A waits for a later pass.
      for (const StoryEdge& e : out[target]) {
        if (walked.count(key(e))) continue;
        if (!take || (canGoOn(story, rules, situation, e.to) &&
                      !canGoOn(story, rules, situation, take->to))) {
          take = &e;
        }
      }
      route.push_back(WalkStep{take->from, take->option, take->to});
      for (const WalkStep& step : route)
        walked.insert({step.from, step.option});
      run.steps.insert(run.steps.end(), route.begin(), route.end());
      here = take->to;
      if (!canGoOn(story, rules, situation, here)) break;
    }
    if (run.steps.empty()) break;
    plan.runs.push_back(std::move(run));
  }
  for (const StoryEdge& edge : plan.edges) {
    if (!walked.count(key(edge))) plan.unreachable.push_back(edge);
  }
  return plan;
}

std::string inputScript(const WalkRun& run, const storycheck::Story& story,
                        const storycheck::StoryRules& rules, double secondsPerPage) {
  std::ostringstream script;
  script << "# " << run.situation << ": " << run.steps.size() << " choices\n"
         << "until quiz " << secondsPerPage << "\n";
  for (const WalkStep& step : run.steps) {
    script << "# " << storycheck::pageName(step.from) << " -> " << storycheck::pageName(step.to)
           << "\n"
           // Chosen with the keys ("2" the right-hand option A, "1" the left-hand B), so the
           // walk also proves that keyboard play alone reaches every page and ending; taps
           // on the options are the full loop's.
           << "key " << (step.option == 0 ? "2" : "1") << "\n";
    // The way home and a text-only page bring up a text as well, so they share the wait of a page
    // with options.
    switch (arrivalOf(story, rules, step.to).kind) {
      case Arrival::Kind::Options:
      case Arrival::Kind::WayHome:
      case Arrival::Kind::TextOnly:
        script << "until quiz " << secondsPerPage << "\n";
        break;
      case Arrival::Kind::GameOver:
        script << "until gameover " << secondsPerPage << "\n";
        break;
      case Arrival::Kind::Ending:
        script << "until ending " << secondsPerPage << "\n";
        break;
    }
  }
  script << "quit\n";
  return script.str();
}

}  // namespace walker
