// On Windows SDL's main header turns main into the SDL_main its WinMain calls with the command
// line as UTF-8; elsewhere it changes nothing.
#include <SDL_main.h>

#include <cstdio>
#include <string>
#include <vector>

#include "launch/CommandLine.h"
#include "launch/Launcher.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = parseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "pathfork: %s\n%s", error.c_str(), commandLineUsage());
    return 2;
  }
  if (options->help) {
    std::fputs(commandLineUsage(), stdout);
    return 0;
  }
  if (options->version) {
    std::printf("pathfork %s\n", PATHFORK_VERSION);
    return 0;
  }
  return runPathfork(*options);
}
