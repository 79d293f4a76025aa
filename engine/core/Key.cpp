/*
 * Turns a key into text by using its enum value as an index into a fixed table.
 */
#include "engine/core/Key.h"

namespace engine {

const char* keyName(Key key) {
  // The order must match the enum entry for entry: Key::A is 11, and entry 11 is "A".
  static const char* const kNames[] = {
      "Other", "0",         "1",    "2",     "3",  "4",    "5",  "6",      "7",     "8",
      "9",     "A",         "B",    "C",     "D",  "E",    "F",  "G",      "H",     "I",
      "J",     "K",         "L",    "M",     "N",  "O",    "P",  "Q",      "R",     "S",
      "T",     "U",         "V",    "W",     "X",  "Y",    "Z",  "Return", "Space", "Escape",
      "Tab",   "Backspace", "Left", "Right", "Up", "Down", "F11"};
  // As an unsigned number a negative value becomes huge, so one comparison catches both ends.
  const auto index = static_cast<unsigned>(key);
  return index < sizeof(kNames) / sizeof(kNames[0]) ? kNames[index] : "Other";
}

}  // namespace engine
