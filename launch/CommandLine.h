#pragma once
// The pathfork command line. A bad option is a clear message and exit code 2.

#include <optional>
#include <string>
#include <vector>

// The host class of the Java program that loaded the game's library (installed at the load).
constexpr const char* kActivityHost = "activity";

struct LaunchOptions {
  bool headless = false;
  std::string scene = "splash";
  std::string inputScript;
  std::string traceFile;
  std::string dataDir;
  std::vector<std::string> resourceDirs;  // earlier ones win
  // "" = the environment or the build's default; "none" (ApiCenter::kNoWebApi) = no web API.
  std::string apiBaseUrl;
  std::string screenshotsDir;
  std::string fontFile;
  double maxTime = 600.0;
  int height = 568;
  bool fullscreen = false;
  // Which host the game talks to: "desktop" (what a desktop offers) or "phone" (everything a
  // phone offers, each call recorded; for the tests of the phone layout). kActivityHost is not
  // for the command line: the game's library sets it when its Java host runs the game.
  std::string host = "desktop";
  // The link share posts carry; nullopt = the environment's (PATHFORK_SHARE_URL) or none.
  std::optional<std::string> shareUrl;
  bool help = false;
  bool version = false;
};

// nullopt and a message in `error` for anything it does not understand.
std::optional<LaunchOptions> parseCommandLine(const std::vector<std::string>& args,
                                              std::string& error);
const char* commandLineUsage();
