// storycheck: the story files checked against the game's own reader, page routines, text
// layout and package; optionally the story map. Exit 0: no errors; 1: errors found (or,
// with --strict, warnings); 2: bad command line, rules, store or map. With --characters it
// only prints the characters the game can draw (for the web build's font subset); with
// --flow-layouts it only writes the flowcharts' layouts for the package.

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tools/storycheck/GameCharacters.h"
#include "tools/storycheck/ReadProgress.h"
#include "tools/storycheck/StoryMap.h"
#include "tools/storycheck/StorycheckRun.h"

int main(int argc, char** argv) {
  using namespace storycheck;
  std::string error;
  const auto options = parseStorycheckArgs(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "storycheck: %s\n%s", error.c_str(), storycheckUsage());
    return 2;
  }
  if (options->help) {
    std::fputs(storycheckUsage(), stdout);
    return 0;
  }
  // Findings say what the engine would log, on the page it concerns; its own lines would
  // only repeat them without the page.
  engine::setLogLevel(engine::LogLevel::Error);

  if (options->characters) {
    Findings findings;
    const std::set<char32_t> characters =
        gameCharacters(options->storyDir, options->sourceDir, findings);
    if (findings.errorCount() > 0) {
      findings.print(stderr);
      std::fprintf(stderr, "storycheck: no character list: the texts could not all be read\n");
      return 1;
    }
    std::fputs(characterListText(characters).c_str(), stdout);
    std::fprintf(stderr, "storycheck: %zu characters\n", characters.size());
    return 0;
  }

  if (!options->flowLayoutsDir.empty()) {
    Findings findings;
    const int status = runFlowLayouts(*options, findings, error);
    findings.print(stderr);
    if (!error.empty()) {
      std::fprintf(stderr, "storycheck: %s\n", error.c_str());
    } else if (status == 0) {
      std::fprintf(stderr, "storycheck: flowchart layouts written to %s\n",
                   options->flowLayoutsDir.c_str());
    }
    return status;
  }

  CheckResult result;
  if (!runChecks(*options, result, error)) {
    std::fprintf(stderr, "storycheck: %s\n", error.c_str());
    return 2;
  }
  result.findings.print(stdout);
  std::fprintf(stderr, "storycheck: %d error(s), %d warning(s)\n", result.findings.errorCount(),
               result.findings.warningCount());

  if (!options->mapFile.empty()) {
    std::optional<std::set<PageRef>> read;
    if (!options->storeFile.empty()) {
      read = readProgress(options->storeFile, error);
      if (!read) {
        std::fprintf(stderr, "storycheck: %s\n", error.c_str());
        return 2;
      }
    }
    const std::string dot = storyMapDot(result.story, result.rules, read ? &*read : nullptr);
    if (!writeStoryMap(dot, options->mapFile, error)) {
      std::fprintf(stderr, "storycheck: %s\n", error.c_str());
      return 2;
    }
    std::fprintf(stderr, "storycheck: map written to %s\n", options->mapFile.c_str());
  }
  const int failing =
      result.findings.errorCount() + (options->strict ? result.findings.warningCount() : 0);
  return failing > 0 ? 1 : 0;
}
