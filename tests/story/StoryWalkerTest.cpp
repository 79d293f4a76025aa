// The story walked end to end on the real executable: every option edge of every situation,
// each reached by the shortest route of choices from the situation's opening and checked in
// the trace (see WalkPlan.h and WalkVerdict.h). One case per situation, so ctest runs them
// side by side; within a case two games run at a time.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "app/Catalogue.h"
#include "engine/base/Log.h"
#include "engine/platform/files/FileUtils.h"
#include "tests/story/WalkPlan.h"
#include "tests/story/WalkRunner.h"
#include "tests/story/WalkVerdict.h"

namespace {

namespace fs = std::filesystem;
using walker::PageRef;

// Shared by the input script, the time limit and the verdict. The three must agree, or choices
// would be sent and judged on different clocks.
constexpr double kSecondsPerPage = 10.0;
constexpr int kGamesAtOnce = 2;

struct WalkedStory {
  storycheck::Story story;
  storycheck::StoryRules rules;
  walker::MadeAssets made;
  std::string problem;  // why nothing can be walked, or ""
};

// The story as the executable will read it: the files of the built package.
const WalkedStory& walkedStory() {
  // Loaded on first use and kept for the life of the process, so the plan test and the walks in
  // one process share a single copy. The object is deliberately left undeleted, which avoids any
  // question of destruction order at exit.
  static const WalkedStory* loaded = [] {
    auto* out = new WalkedStory();
    engine::setLogLevel(engine::LogLevel::Error);
    storycheck::Findings findings;
    out->story = storycheck::loadStory(PATHFORK_PACKAGE_DIR, findings);
    // Loading went through the shared FileUtils, so the instance is dropped once the story is in
    // memory and its state does not carry over into later code.
    engine::FileUtils::destroyInstance();
    if (!out->story.complete()) out->problem = "the package's story files do not all read";
    // A failed read returns early with the made assets still empty; the tests look at the problem
    // text before they use anything else.
    if (!storycheck::readStoryRules(STORYCHECK_RULES_FILE, out->rules, out->problem)) return out;
    out->made = walker::MadeAssets::read(WALKER_ART_MANIFEST, WALKER_SOUND_MANIFEST);
    return out;
  }();
  return *loaded;
}

// Also called while the parameterised cases are being registered, before main runs the tests. It
// therefore relies on the catalogue alone and does not load the story.
std::vector<std::string> situations() {
  std::vector<std::string> names;
  for (int i = 0; i < kSituationCount; ++i)
    names.push_back(situationName(i));
  return names;
}

// Steps back one newline per line wanted, so the result begins with a newline and can follow a
// label directly: for "a\nb\nc" and 2 it gives "\nb\nc". A newline at the very end of the text
// uses up one of the lines.
std::string tail(const std::string& text, size_t lines) {
  size_t at = text.size();
  while (lines-- > 0 && at > 0)
    at = text.rfind('\n', at - 1);
  return at == std::string::npos ? text : text.substr(at);
}

// Checks the plans without starting a game, so a gap in the planning shows up apart from faults in
// play.
TEST(StoryWalkPlanTest, EveryOptionEdgeIsOnARun) {
  const WalkedStory& walked = walkedStory();
  ASSERT_TRUE(walked.problem.empty()) << walked.problem;
  size_t edges = 0, runs = 0, choices = 0;
  for (const std::string& situation : situations()) {
    const walker::WalkPlan plan = walker::planWalks(walked.story, walked.rules, situation);
    // Non-fatal, so every unreachable edge is listed in one go.
    for (const auto& edge : plan.unreachable) {
      ADD_FAILURE() << "no route from " << situation << " page 0 reaches "
                    << storycheck::pageName(edge.from);
    }
    edges += plan.edges.size();
    runs += plan.runs.size();
    for (const walker::WalkRun& run : plan.runs)
      choices += run.steps.size();
  }
  size_t expected = 0;
  // Edges with a negative option number are not choices a player makes, so they stay out of the
  // total that the plans must match.
  for (const auto& edge : storycheck::storyEdges(walked.story, walked.rules))
    expected += edge.option >= 0 ? 1 : 0;
  EXPECT_EQ(edges, expected);
  std::cout << "[ walker   ] " << edges << " option edges in " << runs << " runs of " << choices
            << " choices\n";
}

class StoryWalkerTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    // Process id and situation together keep cases running side by side apart. The folder is still
    // cleared first, because a process id can come round again after a run that was cut short.
    folder =
        fs::path(STORY_TEST_TEMP_DIR) / ("walker-" + std::to_string(::getpid()) + "-" + GetParam());
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
};

TEST_P(StoryWalkerTest, EveryOptionLeadsToItsPageAndItsPagePlaysClean) {
  const WalkedStory& walked = walkedStory();
  ASSERT_TRUE(walked.problem.empty()) << walked.problem;
  const walker::WalkPlan plan = walker::planWalks(walked.story, walked.rules, GetParam());

  std::vector<walker::GameRun> games;
  for (size_t i = 0; i < plan.runs.size(); ++i) {
    const walker::WalkRun& run = plan.runs[i];
    walker::GameRun game;
    game.situation = run.situation;
    game.script = walker::inputScript(run, walked.story, walked.rules, kSecondsPerPage);
    // One page's time for each choice, one more for the opening page, and 5 seconds to spare: a
    // run of 3 choices gets 10 * 4 + 5 = 45 seconds.
    game.maxTime = kSecondsPerPage * static_cast<double>(run.steps.size() + 1) + 5.0;
    game.folder = (folder / ("run" + std::to_string(i))).string();
    games.push_back(std::move(game));
  }
  // Results are matched to runs by index below, so games must be filled in the order of plan.runs
  // with none skipped.
  const std::vector<walker::GameRunResult> results =
      walker::runGames(PATHFORK_BINARY, games, kGamesAtOnce);

  size_t choices = 0;
  std::set<std::pair<PageRef, int>> edgesWalked;  // a choice walked twice counts once
  std::set<PageRef> pages;                        // of this situation
  std::set<int> endings;
  std::set<std::string> notYetMade;
  for (size_t i = 0; i < plan.runs.size(); ++i) {
    const walker::WalkRun& run = plan.runs[i];
    const walker::GameRunResult& result = results[i];
    const walker::RunVerdict verdict = walker::judgeRun(
        run, walked.story, walked.rules, result.events, walked.made, kSecondsPerPage);
    for (size_t s = 0; s < run.steps.size(); ++s) {
      // A choice the verdict does not confirm is left out, so it also shows up as a shortfall in
      // the edge count at the end.
      if (!verdict.walked[s]) continue;
      edgesWalked.insert({run.steps[s].from, run.steps[s].option});
      ++choices;
    }
    for (const PageRef& page : verdict.pagesShown) {
      // A choice can lead into another situation, whose pages would otherwise swell the "pages of"
      // figure for this one.
      if (page.first == GetParam()) pages.insert(page);
    }
    endings.insert(verdict.endings.begin(), verdict.endings.end());
    notYetMade.insert(verdict.notYetMade.begin(), verdict.notYetMade.end());
    // Gathered into one message so that the failures of a run appear together with the script that
    // reproduces it and the end of its output.
    std::string failures;
    for (const std::string& failure : verdict.failures)
      failures += "\n  " + failure;
    EXPECT_TRUE(verdict.failures.empty())
        << "run " << i << ":" << failures << "\n--- its script:\n"
        << games[i].script << "--- its output, last lines:" << tail(result.output, 12);
    // Checked apart from the verdict, so a game that leaves a good trace and then exits with an
    // error still fails.
    EXPECT_EQ(result.exitStatus, 0) << "run " << i << " exited with " << result.exitStatus
                                    << "; its output, last lines:" << tail(result.output, 30);
  }
  // Compares distinct edges, not choices: shortest routes may share their first steps, and those
  // repeats must not hide an edge that was missed.
  EXPECT_EQ(edgesWalked.size(), plan.edges.size());
  std::cout << "[ walker   ] " << GetParam() << ": " << edgesWalked.size() << " of "
            << plan.edges.size() << " option edges in " << plan.runs.size() << " runs (" << choices
            << " choices), " << pages.size() << " of " << walked.story.pageCount(GetParam())
            << " pages, " << endings.size() << " endings; not made yet: " << notYetMade.size()
            << " pictures and sounds\n";
}

// The situation name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Situations, StoryWalkerTest, ::testing::ValuesIn(situations()),
                         [](const auto& info) { return info.param; });

}  // namespace
