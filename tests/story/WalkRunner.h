#pragma once
// Runs the pathfork executable headless on input scripts and reads back its traces. Each
// run gets a folder of its own (store, script, trace, output), so runs share nothing and
// can go side by side.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace walker {

struct GameRun {
  std::string situation;  // opened with --scene play:<situation>
  std::string script;     // the input script's text
  double maxTime = 60.0;  // virtual seconds
  std::string folder;     // made by the runner; the caller removes it
};

struct GameRunResult {
  int exitStatus = -1;  // the process's exit code; -1 when it did not exit normally
  std::vector<nlohmann::json> events;
  std::string output;  // what the process wrote to stderr and stdout, for failure messages
};

// Runs every game, at most `parallel` at a time, and returns the results in order.
std::vector<GameRunResult> runGames(const std::string& binary, const std::vector<GameRun>& games,
                                    int parallel);

}  // namespace walker
