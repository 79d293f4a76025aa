/*
 * Runs dot as a child process and waits for it. The graph is written to a temporary file whose
 * path is dot's input argument, and the drawing goes to a path named by the caller. The text
 * variant supplies a second temporary file as that path, reads it back and removes it, whether or
 * not dot succeeded.
 */
#include "tools/storycheck/RunDot.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace storycheck {
namespace {

namespace fs = std::filesystem;

// A fresh private file in the temporary folder, its name ending in `suffix`; "" when none
// could be made. `fd` stays open for the caller.
std::string privateTemporaryFile(const std::string& suffix, int& fd) {
  std::error_code ec;
  std::string name = (fs::temp_directory_path(ec) / ("storycheck-XXXXXX" + suffix)).string();
  // mkstemps replaces the six X's inside the name itself, and needs the suffix length to find them
  // ahead of ".dot" or ".out".
  fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
  return fd < 0 ? std::string() : name;
}

}  // namespace

bool runDot(const std::string& graph, const std::string& format, const std::string& outputPath,
            const std::string& failure, std::string& error) {
  int fd = -1;
  std::string source = privateTemporaryFile(".dot", fd);
  if (source.empty()) {
    error = "cannot make a temporary file for dot";
    return false;
  }
  std::error_code ec;
  const bool written =
      ::write(fd, graph.data(), graph.size()) == static_cast<ssize_t>(graph.size()) &&
      ::close(fd) == 0;
  if (!written) {
    fs::remove(source, ec);
    error = "cannot write the temporary file for dot";
    return false;
  }

  const std::string formatArg = "-T" + format;
  const std::string outputArg = "-o" + outputPath;
  std::string program = "dot";
  // Each element reaches dot as one argument, so a path with spaces needs no quoting. The list
  // must end with a null pointer.
  char* argv[] = {program.data(), const_cast<char*>(formatArg.c_str()),
                  const_cast<char*>(outputArg.c_str()), source.data(), nullptr};
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, "dot", nullptr, nullptr, argv, environ);
  int status = 0;
  // status means something only once waitpid has returned this child, so the exit checks below
  // look at ran first.
  const bool ran = spawned == 0 && ::waitpid(child, &status, 0) == child;
  // Removed before the outcome is judged, so the returns below need no cleanup of their own.
  fs::remove(source, ec);
  if (spawned != 0) {
    error = "cannot run dot (install graphviz)";
    return false;
  }
  if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = failure;
    return false;
  }
  return true;
}

bool runDotForText(const std::string& graph, const std::string& format, std::string& output,
                   std::string& error) {
  int fd = -1;
  // Creating the file reserves a private name; dot then opens it by path, so the descriptor is
  // closed unused.
  const std::string result = privateTemporaryFile(".out", fd);
  if (result.empty()) {
    error = "cannot write the temporary files for dot";
    return false;
  }
  ::close(fd);
  const bool drawn = runDot(graph, format, result, "dot failed", error);
  std::ostringstream bytes;
  if (drawn) {
    std::ifstream read(result, std::ios::binary);
    bytes << read.rdbuf();
  }
  std::error_code ec;
  fs::remove(result, ec);
  // On failure the caller's output keeps what it held before.
  if (drawn) output = bytes.str();
  return drawn;
}

}  // namespace storycheck
