/*
 * Turns the text of an input script into a list of commands, one per line, or into a message about
 * the first line that is wrong. Each line loses its comment, is split at white space and is
 * matched against a table that says which arguments its command takes. Checks particular to one
 * command, such as key names and negative times, follow once the general shape is right. The
 * result is all or nothing: after an error none of the earlier commands is returned.
 */
#include "app/InputScript.h"

#include <cstdlib>
#include <sstream>

#include "engine/backend/sdl/SdlKeys.h"

namespace {

struct Shape {
  const char* name;
  ScriptCommand::Kind kind;
  int numbers;          // numbers required
  int optionalNumbers;  // further numbers allowed
  bool word;            // a word first
};

// A new command needs a row here and a Kind; the counting of its arguments and the message about
// them follow from the row. Names must differ, since the search in parseInputScript would keep the
// last match.
constexpr Shape kShapes[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, 0, false},
    {"until", ScriptCommand::Kind::Until, 0, 1, true},
    {"tap", ScriptCommand::Kind::Tap, 2, 0, false},
    {"hold", ScriptCommand::Kind::Hold, 3, 0, false},
    {"swipe", ScriptCommand::Kind::Swipe, 4, 0, false},
    {"option", ScriptCommand::Kind::Option, 0, 0, true},
    {"key", ScriptCommand::Kind::Key, 0, 0, true},
    {"keyhold", ScriptCommand::Kind::KeyHold, 1, 0, true},
    {"screenshot", ScriptCommand::Kind::Screenshot, 0, 0, true},
    {"quit", ScriptCommand::Kind::Quit, 0, 0, false},
};

bool isSafeName(const std::string& name) {
  // Becomes a file name inside the screenshots folder: no way out of it.
  if (name.empty() || name == "." || name == "..") return false;
  // Slash, backslash and colon are not in the list, so the name cannot hold a folder or a drive.
  // Spelling out the ranges keeps the answer independent of the locale.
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
    // Blank and comment lines count too, so the number in a message is the one an editor shows.
    ++number;
    // Cuts from the first '#' wherever it stands, so no argument can contain one.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string w; words >> w;)
      parts.push_back(w);
    if (parts.empty()) continue;

    // Fills `error` and returns nullopt, which lets each check below leave the parser in one
    // statement. `error` is not touched when parsing succeeds.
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
    // Index of the first part not yet used: 1 after the command's name, 2 once a word has been
    // taken.
    size_t next = 1;
    if (shape->word) {
      if (parts.size() < 2) return fail(parts[0] + " needs a word after it");
      command.word = parts[next++];
    }
    // Cannot wrap below zero: there is at least one part, and at least two when a word was taken.
    // "tap 10" gives 1 where 2 are needed and fails; "until" with a word and one number gives 1,
    // within its 0 to 1.
    const size_t given = parts.size() - next;
    if (given < static_cast<size_t>(shape->numbers) ||
        given > static_cast<size_t>(shape->numbers + shape->optionalNumbers)) {
      return fail(parts[0] + " takes " + std::to_string(shape->numbers) +
                  (shape->optionalNumbers ? " or " + std::to_string(shape->numbers + 1) : "") +
                  " numbers");
    }
    for (; next < parts.size(); ++next) {
      char* end = nullptr;
      const double value = std::strtod(parts[next].c_str(), &end);
      // The whole part must be used up: for "12px" strtod stops at the 'p', so the line is refused
      // and not read as 12.
      if (!end || *end != '\0') return fail("\"" + parts[next] + "\" is not a number");
      command.numbers.push_back(value);
    }
    if (command.kind == ScriptCommand::Kind::Option && command.word != "A" && command.word != "B") {
      return fail("option is A or B");
    }
    if (command.kind == ScriptCommand::Kind::Key || command.kind == ScriptCommand::Kind::KeyHold) {
      // Looked up while parsing, so an unknown key name stops the script before any of it has been
      // played.
      const auto key = engine::keyFromName(command.word);
      if (!key)
        return fail("\"" + command.word +
                    "\" is not a key SDL knows (\"Return\", \"Space\", \"1\")");
      command.key = *key;
    }
    // The time is the last number of these commands: the third for hold, the only one for the
    // others. The test for empty is for until, whose number may be left out; back() on an empty
    // vector is undefined.
    if ((command.kind == ScriptCommand::Kind::Wait || command.kind == ScriptCommand::Kind::Hold ||
         command.kind == ScriptCommand::Kind::KeyHold ||
         command.kind == ScriptCommand::Kind::Until) &&
        !command.numbers.empty() && command.numbers.back() < 0) {
      return fail("a time cannot be negative");
    }
    if (command.kind == ScriptCommand::Kind::Screenshot && !isSafeName(command.word)) {
      return fail("a screenshot name is letters, digits, '_', '-' and '.'");
    }
    commands.push_back(command);
  }
  return commands;
}
