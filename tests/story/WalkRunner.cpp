/*
 * Plays scripted games as child processes, several side by side, and gathers what each one left on
 * disk. runGames fills the free places through start, blocks until a child ends, then has collect
 * read that game back. The two helpers meet only in the game's folder: start names the trace and
 * output files there, and collect opens the same names once the process is gone.
 */
#include "tests/story/WalkRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

extern char** environ;

namespace walker {
namespace {

namespace fs = std::filesystem;

// No web API answers here: a port nothing listens on is refused at once, and the game only
// logs it (tag "http"), the same way on every machine.
constexpr const char* kNoApi = "http://127.0.0.1:1/";

pid_t start(const std::string& binary, const GameRun& game) {
  const fs::path folder(game.folder);
  fs::create_directories(folder);
  // The stream is a temporary, closed at the end of this statement, so the script is complete on
  // disk before the game starts.
  std::ofstream(folder / "input.txt") << game.script;

  std::vector<std::string> args = {binary,           "--headless",
                                   "--scene",        "play:" + game.situation,
                                   "--input",        (folder / "input.txt").string(),
                                   "--trace",        (folder / "trace.jsonl").string(),
                                   "--data-dir",     (folder / "data").string(),
                                   "--api-base-url", kNoApi,
                                   "--max-time",     std::to_string(game.maxTime)};
  // These pointers reach into the strings of `args`, which must therefore stay unchanged until
  // posix_spawn has returned.
  std::vector<char*> argv;
  for (std::string& arg : args)
    argv.push_back(arg.data());
  argv.push_back(nullptr);

  const std::string output = (folder / "output.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the open above: stderr copies whatever stdout is at that moment, and the other way
  // round it would keep the parent's stdout.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  // posix_spawn reports failure by its return value and may leave `pid` undefined, so -1 is put
  // back for the caller to test.
  if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

GameRunResult collect(const GameRun& game, int waitStatus) {
  GameRunResult result;
  result.exitStatus = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  const fs::path folder(game.folder);
  std::ifstream trace(folder / "trace.jsonl");
  for (std::string line; std::getline(trace, line);) {
    // Parsing without exceptions turns a line cut short, as by a game that died while writing,
    // into a discarded value that is skipped.
    auto event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_discarded()) result.events.push_back(std::move(event));
  }
  std::ifstream output(folder / "output.txt");
  std::ostringstream text;
  text << output.rdbuf();
  result.output = text.str();
  return result;
}

}  // namespace

std::vector<GameRunResult> runGames(const std::string& binary, const std::vector<GameRun>& games,
                                    int parallel) {
  std::vector<GameRunResult> results(games.size());
  std::map<pid_t, size_t> running;
  size_t next = 0;
  // `parallel` must be at least 1, or nothing would start and the loop would not end. Children
  // finish in any order; the map from pid to index puts each result in its game's place.
  while (next < games.size() || !running.empty()) {
    while (next < games.size() && static_cast<int>(running.size()) < parallel) {
      const pid_t pid = start(binary, games[next]);
      if (pid < 0) {
        results[next].output = "could not start " + binary;
      } else {
        running[pid] = next;
      }
      ++next;
    }
    if (running.empty()) continue;
    // Any child will do: the test process starts no children but these.
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, 0);
    auto found = running.find(done);
    if (found == running.end()) {
      if (done < 0) break;  // nothing of ours is left to wait for
      continue;
    }
    results[found->second] = collect(games[found->second], status);
    running.erase(found);
  }
  return results;
}

}  // namespace walker
