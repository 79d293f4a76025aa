#include "launch/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "engine/backend/sdl/SdlKeys.h"
#include "engine/base/Utf8Paths.h"

namespace {

struct Shape {
  const char* name;
  ScriptCommand::Kind kind;
  int numbers;          // numbers required
  int optionalNumbers;  // further numbers allowed
  bool word;            // a word first
  bool timed;           // the last number is seconds, the others design coordinates
};

constexpr Shape kShapes[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, 0, false, true},
    {"until", ScriptCommand::Kind::Until, 0, 1, true, true},
    {"tap", ScriptCommand::Kind::Tap, 2, 0, false, false},
    {"hold", ScriptCommand::Kind::Hold, 3, 0, false, true},
    {"swipe", ScriptCommand::Kind::Swipe, 4, 0, false, false},
    {"option", ScriptCommand::Kind::Option, 0, 0, true, false},
    {"key", ScriptCommand::Kind::Key, 0, 0, true, false},
    {"keyhold", ScriptCommand::Kind::KeyHold, 1, 0, true, true},
    {"screenshot", ScriptCommand::Kind::Screenshot, 0, 0, true, false},
    {"quit", ScriptCommand::Kind::Quit, 0, 0, false, false},
};

// Why a script number cannot be used, or "" when it can. strtod also reads "nan", "inf" and
// numbers too large for a double: a NaN wait would poison the clock's carried remainder (every
// later wait then does nothing), an infinite one never ends. A coordinate becomes a float, so
// it must be finite as one.
std::string refusal(const std::string& text, bool isTime, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  if (!end || *end != '\0') return "\"" + text + "\" is not a number";
  const double largest =
      isTime ? std::numeric_limits<double>::max() : std::numeric_limits<float>::max();
  if (!(std::fabs(value) <= largest)) return "\"" + text + "\" is not a finite number";
  if (value < 0) return isTime ? "a time cannot be negative" : "a coordinate cannot be negative";
  return "";
}

// False, with the system's reason, when the file cannot be opened or read to its end. A
// folder opens for reading and fails at the first read, so it is caught here too.
bool readWholeFile(const std::string& path, std::string& text, std::string& why) {
  std::FILE* in = engine::openUtf8(path, "rb");
  if (!in) {
    why = std::strerror(errno);
    return false;
  }
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
    text.append(buffer, got);
  const bool complete = !std::ferror(in);
  if (!complete) why = std::strerror(errno);
  std::fclose(in);
  return complete;
}

bool isSafeName(const std::string& name) {
  // Becomes a file name inside the screenshots folder: no way out of it.
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> parseInputScript(const std::string& text,
                                                           std::string& error) {
  std::vector<ScriptCommand> commands;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string w; words >> w;)
      parts.push_back(w);
    if (parts.empty()) continue;

    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes) {
      if (parts[0] == s.name) shape = &s;
    }
    if (!shape) return fail("unknown command \"" + parts[0] + "\"");

    ScriptCommand command;
    command.kind = shape->kind;
    command.line = number;
    size_t next = 1;
    if (shape->word) {
      if (parts.size() < 2) return fail(parts[0] + " needs a word after it");
      command.word = parts[next++];
    }
    const size_t given = parts.size() - next;
    if (given < static_cast<size_t>(shape->numbers) ||
        given > static_cast<size_t>(shape->numbers + shape->optionalNumbers)) {
      return fail(parts[0] + " takes " + std::to_string(shape->numbers) +
                  (shape->optionalNumbers ? " or " + std::to_string(shape->numbers + 1) : "") +
                  " numbers");
    }
    for (; next < parts.size(); ++next) {
      const bool isTime = shape->timed && next + 1 == parts.size();
      double value = 0;
      if (const std::string why = refusal(parts[next], isTime, value); !why.empty()) {
        return fail(why);
      }
      command.numbers.push_back(value);
    }
    if (command.kind == ScriptCommand::Kind::Option && command.word != "A" && command.word != "B") {
      return fail("option is A or B");
    }
    if (command.kind == ScriptCommand::Kind::Key || command.kind == ScriptCommand::Kind::KeyHold) {
      const auto key = engine::keyFromName(command.word);
      if (!key)
        return fail("\"" + command.word +
                    "\" is not a key SDL knows (\"Return\", \"Space\", \"1\")");
      command.key = *key;
    }
    if (command.kind == ScriptCommand::Kind::Screenshot && !isSafeName(command.word)) {
      return fail("a screenshot name is letters, digits, '_', '-' and '.'");
    }
    commands.push_back(command);
  }
  return commands;
}

std::optional<std::vector<ScriptCommand>> loadInputScript(const std::string& path,
                                                          std::string& error) {
  std::string text, why;
  if (!readWholeFile(path, text, why)) {
    error = "cannot read the input script " + path + ": " + why;
    return std::nullopt;
  }
  auto commands = parseInputScript(text, why);
  if (!commands) error = path + ": " + why;
  return commands;
}
