#include "launch/PhoneLaunch.h"

#include "engine/base/Log.h"
#include "launch/CommandLine.h"
#include "launch/Launcher.h"

int runPhoneCommandLine(const std::vector<std::string>& args) {
  std::string error;
  auto options = parseCommandLine(args, error);
  // A phone shows no terminal: what went wrong goes to the system log.
  if (!options) {
    ENGINE_LOGE("main", "the game's arguments: %s", error.c_str());
    return 2;
  }
  if (options->help || options->version) {
    ENGINE_LOGI("main", "pathfork %s: the phone's game takes no --help or --version",
                PATHFORK_VERSION);
    return 0;
  }
  options->host = kActivityHost;
  return runPathfork(*options);
}
