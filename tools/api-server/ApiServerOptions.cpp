#include "tools/api-server/ApiServerOptions.h"

#include <cerrno>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

bool parseInteger(const std::string& text, long low, long high, int& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

std::string answerWith(const std::string& versionJson) {
  return "{\"version\": " + versionJson + "}\n";
}

}  // namespace

const char* apiServerUsage() {
  return "usage: api-server [--port N] [--bind ADDRESS]\n"
         "                  [--version NUMBER | --version-string TEXT | --raw-body TEXT]\n"
         "                  [--status CODE]\n"
         "  GET /api/v1/getVersion  {\"version\": NUMBER} (default 1), any query\n"
         "  GET /share?tag=pathfork the share page\n"
         "  --port 0 picks a free port; the address is printed once the server listens.\n";
}

std::optional<ApiServerOptions> parseApiServerOptions(const std::vector<std::string>& arguments,
                                                      std::string& error) {
  ApiServerOptions options;
  bool answerGiven = false;
  for (size_t at = 0; at < arguments.size(); ++at) {
    const std::string& name = arguments[at];
    if (name == "--help" || name == "-h") {
      options.help = true;
      continue;
    }
    static const char* const kWithValue[] = {"--port",    "--bind",           "--status",
                                             "--version", "--version-string", "--raw-body"};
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
    const std::string& value = arguments[++at];
    const bool isAnswer = name == "--version" || name == "--version-string" || name == "--raw-body";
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
    } else if (name == "--version") {
      // Written as given, so the number must already be valid JSON on its own.
      const json number = json::parse(value, nullptr, false);
      if (number.is_discarded() || !number.is_number()) {
        error =
            "--version wants a JSON number (use --version-string for text), not \"" + value + "\"";
        return std::nullopt;
      }
      options.versionBody = answerWith(value);
      answerGiven = true;
    } else if (name == "--version-string") {
      options.versionBody =
          answerWith(json(value).dump(-1, ' ', false, json::error_handler_t::replace));
      answerGiven = true;
    } else {  // --raw-body
      options.versionBody = value;
      answerGiven = true;
    }
  }
  return options;
}
