/*
 * Turns the server's command line into an ApiServerOptions, or into one message saying what is
 * wrong with it. The parser walks the arguments once, checks each value as it meets it and gives
 * up at the first error, so a caller gets either complete options or none. The body of the version
 * answer is put together here as finished text, whichever of its three options supplies it. The
 * origin check stands on its own and accepts "*" or a scheme, a host and an optional port, with
 * nothing after them.
 */
#include "tools/api-server/ApiServerOptions.h"

#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Leaves out untouched on failure, so a default stays in place. strtol reports overflow only
// through errno, which is therefore cleared first, and the test of end refuses trailing text such
// as "80x". Leading blanks and a sign do pass, as strtol takes them.
bool parseInteger(const std::string& text, long low, long high, int& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

// Pastes the text in as it is, so the caller must pass valid JSON: 1 gives {"version": 1} and a
// line feed.
std::string answerWith(const std::string& versionJson) {
  return "{\"version\": " + versionJson + "}\n";
}

// Plain ranges instead of isalpha, whose answer depends on the locale and which must not be given
// a negative char.
bool isAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// A registered name or an IPv4 address ("localhost", "pathfork.example.org", "127.0.0.1"), or
// an IPv6 address in brackets.
bool isHost(const std::string& host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
    const std::string inside = host.substr(1, host.size() - 2);
    return !inside.empty() &&
           inside.find_first_not_of("0123456789abcdefABCDEF:.") == std::string::npos;
  }
  // Also catches a value that ends right after "://", which leaves an empty host.
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (const char c : host) {
    if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '.' && c != '-') return false;
  }
  return true;
}

}  // namespace

bool isAllowOriginValue(const std::string& value) {
  if (value == "*") return true;
  const size_t separator = value.find("://");
  if (separator == std::string::npos || separator == 0) return false;
  const std::string scheme = value.substr(0, separator);
  if (!isAsciiLetter(scheme.front())) return false;
  for (const char c : scheme) {
    if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  std::string host = value.substr(separator + 3);
  const size_t colon = host.rfind(':');
  // A colon with a "]" after it belongs to an IPv6 address. "[::1]" therefore has no port to cut
  // off, while "[::1]:8080" loses ":8080" and leaves "[::1]" for isHost.
  if (colon != std::string::npos && host.find(']', colon) == std::string::npos) {
    int port = 0;
    if (!parseInteger(host.substr(colon + 1), 1, 65535, port)) return false;
    // The number only, as browsers write an origin: no sign, no leading zero.
    if (!isAsciiDigit(host[colon + 1]) || host[colon + 1] == '0') return false;
    host.resize(colon);
  }
  return isHost(host);
}

const char* apiServerUsage() {
  return "usage: api-server [--port N] [--bind ADDRESS]\n"
         "                  [--version NUMBER | --version-string TEXT | --raw-body TEXT]\n"
         "                  [--status CODE] [--allow-origin ORIGIN]\n"
         "  GET /api/v1/getVersion  {\"version\": NUMBER} (default 1), any query\n"
         "  GET /share?tag=pathfork the share page\n"
         "  --port 0 picks a free port; the address is printed once the server listens.\n"
         "  --allow-origin: the pages that may read the answers from another origin, \"*\"\n"
         "  (the default) or one origin such as http://localhost:8080.\n";
}

// The error is written only when the result is nullopt. An option such as --port may be repeated,
// and the last value counts.
std::optional<ApiServerOptions> parseApiServerOptions(const std::vector<std::string>& arguments,
                                                      std::string& error) {
  ApiServerOptions options;
  bool answerGiven = false;
  for (size_t at = 0; at < arguments.size(); ++at) {
    const std::string& name = arguments[at];
    if (name == "--help" || name == "-h") {
      // Parsing goes on, so a mistake after --help is still reported as an error.
      options.help = true;
      continue;
    }
    static const char* const kWithValue[] = {"--port",          "--bind",     "--status",
                                             "--version",       "--raw-body", "--allow-origin",
                                             "--version-string"};
    bool known = false;
    for (const char* option : kWithValue)
      known = known || name == option;
    if (!known) {
      error = "unknown option " + name;
      return std::nullopt;
    }
    if (at + 1 >= arguments.size()) {
      error = name + " needs a value";
      return std::nullopt;
    }
    // Taken whatever it looks like, so --raw-body can carry text that starts with dashes. The step
    // also keeps the loop from reading the value as an option.
    const std::string& value = arguments[++at];
    const bool isAnswer = name == "--version" || name == "--version-string" || name == "--raw-body";
    // The three options all write versionBody, so a second one is refused, even the same one
    // again, instead of silently replacing the first.
    if (isAnswer && answerGiven) {
      error = "give only one of --version, --version-string and --raw-body";
      return std::nullopt;
    }
    if (name == "--port") {
      if (!parseInteger(value, 0, 65535, options.port)) {
        error = "--port wants 0 to 65535, not \"" + value + "\"";
        return std::nullopt;
      }
    } else if (name == "--bind") {
      if (value.empty()) {
        error = "--bind wants an address";
        return std::nullopt;
      }
      options.bindAddress = value;
    } else if (name == "--status") {
      if (!parseInteger(value, 200, 599, options.status)) {
        error = "--status wants an HTTP status from 200 to 599, not \"" + value + "\"";
        return std::nullopt;
      }
    } else if (name == "--allow-origin") {
      if (!isAllowOriginValue(value)) {
        error = "--allow-origin wants \"*\" or an origin such as http://localhost:8080";
        return std::nullopt;
      }
      options.allowOrigin = value;
    } else if (name == "--version") {
      // Written as given, so the number must already be valid JSON on its own.
      const json number = json::parse(value, nullptr, false);
      // With exceptions turned off, bad JSON comes back as a discarded value. Valid JSON that is
      // not a number, such as true, is refused as well.
      if (number.is_discarded() || !number.is_number()) {
        error =
            "--version wants a JSON number (use --version-string for text), not \"" + value + "\"";
        return std::nullopt;
      }
      // Uses the text and not the parsed number, so 1.50 is sent as 1.50.
      options.versionBody = answerWith(value);
      answerGiven = true;
    } else if (name == "--version-string") {
      // dump() adds the quotes and escapes, so 1.2 becomes {"version": "1.2"}. The replace handler
      // puts a substitute character where the text is not valid UTF-8; the default one would
      // throw.
      options.versionBody =
          answerWith(json(value).dump(-1, ' ', false, json::error_handler_t::replace));
      answerGiven = true;
    } else {  // --raw-body
      // Sent unchecked, so the server can also give an answer that is empty or not JSON.
      options.versionBody = value;
      answerGiven = true;
    }
  }
  return options;
}
