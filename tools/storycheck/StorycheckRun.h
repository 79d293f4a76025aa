#pragma once
// One run of every check over a story folder, as the command line and the tests use it.

#include <string>

#include "tools/storycheck/Findings.h"
#include "tools/storycheck/Story.h"
#include "tools/storycheck/StoryRules.h"
#include "tools/storycheck/StorycheckOptions.h"

namespace storycheck {

struct CheckResult {
  Story story;
  StoryRules rules;
  Findings findings;
};

// false (and a message in `error`) only when the rules file cannot be used; everything
// wrong with the story itself is a finding. Measures texts with the game's SDL text
// backend, so the game's fonts must be installed.
bool runChecks(const StorycheckOptions& options, CheckResult& result, std::string& error);

// Reads the story and the rules and writes the flowcharts' layouts into
// options.flowLayoutsDir, checking nothing else. 0 when written; 1 when a situation file does
// not read (a finding says why); 2 when the rules cannot be used, dot is missing or fails, or
// a file cannot be written (`error` says why).
int runFlowLayouts(const StorycheckOptions& options, Findings& findings, std::string& error);

}  // namespace storycheck
