#pragma once
// The command line of the API stand-in server:
//   api-server [--port N] [--bind ADDRESS]
//              [--version NUMBER | --version-string TEXT | --raw-body TEXT] [--status CODE]
//              [--allow-origin ORIGIN]
// --version writes the number into the answer as given (2, 1.5, -1); --version-string
// writes the text as a JSON string ("2"); --raw-body answers exactly these bytes, JSON or
// not. --status answers getVersion with that HTTP status. --port 0 lets the system choose.
// --allow-origin names the pages on another origin that may read the answers (the browser
// build served from elsewhere): "*" (the default) for any, or one origin such as
// "http://localhost:8080".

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
  // Sent as Access-Control-Allow-Origin on every answer: "*" or one serialised origin.
  std::string allowOrigin = "*";
  bool help = false;
};

// The options after the program name; nothing (and `error` says why) on a bad command line.
std::optional<ApiServerOptions> parseApiServerOptions(const std::vector<std::string>& arguments,
                                                      std::string& error);

const char* apiServerUsage();

// "*", or scheme "://" host [":" port] with nothing else (no path, no spaces, no line
// breaks): what may go into the Access-Control-Allow-Origin header.
bool isAllowOriginValue(const std::string& value);
