#pragma once
// The headless input script: one command a line, '#' starts a comment.
//   wait S | until EV [S] | tap X Y | hold X Y S | swipe X1 Y1 X2 Y2 | option A | option B
//   key NAME | keyhold NAME S (NAME as SDL names keys: "Return", "Space", "1", "F11")
//   screenshot NAME | quit

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Key.h"

struct ScriptCommand {
  enum class Kind { Wait, Until, Tap, Hold, Swipe, Option, Key, KeyHold, Screenshot, Quit };
  Kind kind = Kind::Wait;
  int line = 0;
  std::vector<double> numbers;
  std::string word;  // the event kind of until, A/B of option, the name of screenshot or key
  engine::Key key = engine::Key::Other;  // of key and keyhold
};

// Every number is finite and not negative. nullopt and "line N: ..." in `error` for the first
// line it cannot read.
std::optional<std::vector<ScriptCommand>> parseInputScript(const std::string& text,
                                                           std::string& error);

// The script in a file. nullopt and a message naming the file when it cannot be read (missing,
// unreadable, a folder) or one of its lines cannot.
std::optional<std::vector<ScriptCommand>> loadInputScript(const std::string& path,
                                                          std::string& error);
