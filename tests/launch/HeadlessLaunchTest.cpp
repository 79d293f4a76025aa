// A headless run as `pathfork --headless` makes it, inside the test: however the run ends, the
// game hears once that it terminates.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "launch/CommandLine.h"
#include "launch/Launcher.h"
#include "tests/launch/TerminationCountingApp.h"

namespace {

namespace fs = std::filesystem;

class HeadlessLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("pathfork-headless-launch-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs `pathfork --headless ARGS...` on the build's package, with its own data folder and
  // no web API.
  int run(std::vector<std::string> args, GameApp& app) {
    args.insert(args.begin(), "--headless");
    args.insert(args.end(), {"--resources", PATHFORK_PACKAGE_DIR, "--data-dir",
                             (folder / "data").string(), "--api-base-url", "http://127.0.0.1:9/"});
    std::string error;
    const auto options = parseCommandLine(args, error);
    EXPECT_TRUE(options) << error;
    return options ? runPathfork(*options, &app) : -1;
  }

  std::string script(const std::string& name, const std::string& text) {
    const fs::path path = folder / name;
    std::ofstream(path) << text;
    return path.string();
  }

  fs::path folder;
};

TEST_F(HeadlessLaunchTest, TheGameHearsOnceThatItTerminatesHoweverTheRunEnds) {
  struct Row {
    const char* how;
    std::vector<std::string> args;
  };
  const Row rows[] = {
      {"out of time on the splash", {"--max-time", "2"}},
      {"at the end of its script", {"--input", script("wait.txt", "wait 0.5\n")}},
      {"at quit, on the screen --scene names",
       {"--scene", "title", "--input", script("quit.txt", "quit\n")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.how);
    TerminationCountingApp app;
    EXPECT_EQ(run(row.args, app), 0);
    EXPECT_EQ(app.terminations, 1);
  }
}

}  // namespace
