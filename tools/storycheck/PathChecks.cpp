// Over every path through the story: what start page 0 can reach, and which props are sure
// to be on the stage when a page looks one up. A prop counts as there only when every path
// to the page left it there (a must-analysis): the page scripts find props by tag, and a
// page reached on a path that never placed its prop plays without it.

#include <deque>
#include <optional>

#include "app/Catalogue.h"
#include "tools/storycheck/Checks.h"

namespace storycheck {
namespace {

// (tag, prop); the prop kAnyProp stands for "some prop under this tag", so that paths that
// left different props under one tag still agree that the tag is taken.
using Stage = std::set<std::pair<int, std::string>>;
const char* const kAnyProp = "*";

const std::string& fileOf(const Story& story, const std::string& situation) {
  return story.situation(situation)->path;
}

// Runs a page's prop operations on the stage it was entered with; `onMissing` hears of
// every lookup that finds nothing.
template <typename OnMissing>
Stage play(const std::vector<PropOp>& ops, Stage stage, OnMissing onMissing) {
  for (const PropOp& op : ops) {
    switch (op.kind) {
      case PropOp::Kind::Refresh:
        stage.clear();
        break;
      case PropOp::Kind::Add:
        stage.insert({op.tag, op.prop});
        stage.insert({op.tag, kAnyProp});
        break;
      case PropOp::Kind::Need:
        if (!stage.count({op.tag, op.prop.empty() ? kAnyProp : op.prop})) onMissing(op);
        break;
    }
  }
  return stage;
}

Stage intersect(const Stage& a, const Stage& b) {
  Stage out;
  for (const auto& item : a) {
    if (b.count(item)) out.insert(item);
  }
  return out;
}

void checkReachability(const Story& story, const StoryRules& rules,
                       const std::vector<StoryEdge>& edges, Findings& findings) {
  std::map<PageRef, std::vector<PageRef>> next;
  for (const StoryEdge& edge : edges)
    next[edge.from].push_back(edge.to);
  const PageRef home(situationName(static_cast<int>(Situation::Start)), 0);
  std::set<PageRef> seen;
  std::deque<PageRef> open;
  if (story.page(home)) {
    seen.insert(home);
    open.push_back(home);
  }
  while (!open.empty()) {
    const PageRef here = open.front();
    open.pop_front();
    for (const PageRef& to : next[here]) {
      if (seen.insert(to).second) open.push_back(to);
    }
  }
  for (const SituationFile& file : story.situations) {
    for (size_t n = 0; n < file.pages.size(); ++n) {
      const PageRef page(file.name, static_cast<int>(n));
      if (seen.count(page)) continue;
      const std::string ending = rules.endingOf(page);
      findings.error(file.path, page.second,
                     ending.empty() ? "cannot be reached from start page 0"
                                    : "cannot be reached from start page 0, so the ending \"" +
                                          ending + "\" cannot be won");
    }
    if (file.name == home.first || file.pages.empty()) continue;
    bool entered = false;
    for (const StoryEdge& edge : edges)
      entered = entered || (edge.to.first == file.name && edge.from.first != file.name);
    if (!entered) findings.error(file.path, -1, "no option of another situation leads into it");
  }
}

void checkProps(const Story& story, const StoryRules& rules, const std::vector<StoryEdge>& edges,
                Findings& findings) {
  std::map<PageRef, std::vector<PageRef>> next, previous;
  std::vector<PageRef> pages;
  for (const SituationFile& file : story.situations) {
    for (size_t n = 0; n < file.pages.size(); ++n)
      pages.emplace_back(file.name, static_cast<int>(n));
  }
  for (const StoryEdge& edge : edges) {
    next[edge.from].push_back(edge.to);
    previous[edge.to].push_back(edge.from);
  }
  auto opsOf = [&](const PageRef& page) -> const std::vector<PropOp>& {
    static const std::vector<PropOp> none;
    auto found = rules.props.find(page);
    return found == rules.props.end() ? none : found->second;
  };
  // Every situation can also be opened afresh at its arrival (new game, retry, table of
  // contents), with an empty stage.
  auto fresh = [](const PageRef& page) { return page.second == 0; };

  std::map<PageRef, std::optional<Stage>> left;  // nullopt: not reached yet
  std::deque<PageRef> work(pages.begin(), pages.end());
  while (!work.empty()) {
    const PageRef page = work.front();
    work.pop_front();
    std::optional<Stage> entered;
    auto meet = [&](const Stage& stage) { entered = entered ? intersect(*entered, stage) : stage; };
    for (const PageRef& from : previous[page]) {
      if (left[from]) meet(*left[from]);
    }
    if (fresh(page)) meet(Stage());
    if (!entered) continue;
    Stage out = play(opsOf(page), *entered, [](const PropOp&) {});
    if (left[page] != out) {
      left[page] = std::move(out);
      for (const PageRef& to : next[page])
        work.push_back(to);
    }
  }

  for (const PageRef& page : pages) {
    // Where from -> the stage then; both options of one page leading here count once.
    std::map<std::string, Stage> arrivals;
    for (const PageRef& from : previous[page]) {
      if (left[from]) arrivals.emplace(pageName(from), *left[from]);
    }
    if (fresh(page)) arrivals.emplace("its opening", Stage());
    for (const auto& arrival : arrivals) {
      play(opsOf(page), arrival.second, [&](const PropOp& op) {
        const std::string wanted = op.prop.empty() ? "a prop" : op.prop;
        findings.error(fileOf(story, page.first), page.second,
                       "looks up " + wanted + " (tag " + std::to_string(op.tag) +
                           ") but can be reached from " + arrival.first + " without it");
      });
    }
  }
}

}  // namespace

void checkPaths(const Story& story, const StoryRules& rules, Findings& findings) {
  const std::vector<StoryEdge> edges = storyEdges(story, rules);
  checkReachability(story, rules, edges, findings);
  checkProps(story, rules, edges, findings);
}

}  // namespace storycheck
