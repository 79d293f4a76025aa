#pragma once
// The pathfork command line. A bad option is a clear message and exit code 2.

#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
  bool headless = false;
  std::string scene = "splash";
  std::string inputScript;
  std::string traceFile;
  std::string dataDir;
  std::vector<std::string> resourceDirs;  // earlier ones win
  std::string apiBaseUrl;                 // "" = the environment or the build's default
  std::string screenshotsDir;
  std::string fontFile;
  double maxTime = 600.0;
  int height = 568;
  bool help = false;
};

// nullopt and a message in `error` for anything it does not understand.
std::optional<LaunchOptions> parseCommandLine(const std::vector<std::string>& args,
                                              std::string& error);
const char* commandLineUsage();
