#pragma once
// The command line of the API stand-in server:
//   api-server [--port N] [--bind ADDRESS]
//              [--version NUMBER | --version-string TEXT | --raw-body TEXT] [--status CODE]
// --version writes the number into the answer as given (2, 1.5, -1); --version-string
// writes the text as a JSON string ("2"); --raw-body answers exactly these bytes, JSON or
// not. --status answers getVersion with that HTTP status. --port 0 lets the system choose.

#include <optional>
#include <string>
#include <vector>

struct ApiServerOptions {
  static constexpr int kDefaultPort = 8787;

  int port = kDefaultPort;
  std::string bindAddress = "127.0.0.1";
  // The body of every getVersion answer.
  std::string versionBody = "{\"version\": 1}\n";
  int status = 200;
  bool help = false;
};

// The options after the program name; nothing (and `error` says why) on a bad command line.
std::optional<ApiServerOptions> parseApiServerOptions(const std::vector<std::string>& arguments,
                                                      std::string& error);

const char* apiServerUsage();
