#pragma once
// A key of the keyboard as the game knows it. Backends translate their own key codes into
// these; a key the game has no name for arrives as Other, so "any key" still works.

#include <string>

namespace engine {

enum class Key {
  Other,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Return,
  Space,
  Escape,
  Tab,
  Backspace,
  Left,
  Right,
  Up,
  Down,
  F11,
};

struct KeyEvent {
  Key key = Key::Other;
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
  // The system's auto-repeat of a key held down; a fresh press has it false.
  bool repeat = false;
};

// The name SDL gives the key ("Return", "Space", "1", "M", "F11"); "Other" for Other.
const char* keyName(Key key);

}  // namespace engine
