// SDL's keys in the engine's words, without a window: key codes, the names the input script
// uses, the modifier and repeat flags, and which keys are the window's own.

#include <gtest/gtest.h>

#include <string>

#include "engine/backend/sdl/SdlKeys.h"

namespace engine {
namespace {

// Table-driven checks of the functions that turn SDL's key data into the engine's: codes and names
// into Key, a keyboard event into a KeyEvent, and two yes-or-no questions about keys. A test walks
// a local table or list and uses EXPECT, so a failing row is named and the rows after it still
// run. Inputs are built by hand as plain values, with no window, event queue or state passed from
// one test to another, so the tests can run in any order.
struct CodeCase {
  SDL_Keycode code;
  Key key;
};

TEST(KeyFromSdl, NamedKeysDigitsLettersAndTheKeypad) {
  const CodeCase cases[] = {
      {SDLK_0, Key::Num0},
      {SDLK_1, Key::Num1},
      {SDLK_9, Key::Num9},
      {SDLK_KP_0, Key::Num0},
      {SDLK_KP_1, Key::Num1},
      {SDLK_KP_9, Key::Num9},
      {SDLK_a, Key::A},
      {SDLK_m, Key::M},
      {SDLK_z, Key::Z},
      {SDLK_RETURN, Key::Return},
      {SDLK_KP_ENTER, Key::Return},
      {SDLK_SPACE, Key::Space},
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_TAB, Key::Tab},
      {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_LEFT, Key::Left},
      {SDLK_RIGHT, Key::Right},
      {SDLK_UP, Key::Up},
      {SDLK_DOWN, Key::Down},
      {SDLK_F11, Key::F11},
      // Keys the game has no name for still arrive, as Other.
      {SDLK_F10, Key::Other},
      {SDLK_KP_PLUS, Key::Other},
      {SDLK_SLASH, Key::Other},
      {SDLK_UNKNOWN, Key::Other},
  };
  for (const CodeCase& c : cases) {
    // The number is printed next to the name because SDL_GetKeyName gives an empty text for codes
    // such as SDLK_UNKNOWN.
    EXPECT_EQ(keyFromSdl(c.code), c.key) << SDL_GetKeyName(c.code) << " (" << c.code << ")";
  }
}

struct NameCase {
  const char* name;
  // Two kinds of miss are kept apart: Key::Other is a key without an engine name, nullopt is text
  // that names no key. The comparison is between optionals, so one never passes for the other.
  std::optional<Key> key;
};

TEST(KeyFromName, SdlsNamesAsTheInputScriptWritesThem) {
  const NameCase cases[] = {
      {"1", Key::Num1},
      {"2", Key::Num2},
      {"Return", Key::Return},
      {"Space", Key::Space},
      {"Escape", Key::Escape},
      {"Left", Key::Left},
      {"Right", Key::Right},
      {"Tab", Key::Tab},
      {"F11", Key::F11},
      {"M", Key::M},
      {"m", Key::M},
      {"Keypad Enter", Key::Return},
      {"Keypad 5", Key::Num5},
      {"Backspace", Key::Backspace},
      // SDL knows these, the game has no name for them.
      {"F10", Key::Other},
      {"Left Shift", Key::Other},
      // Not keys at all.
      {"Enter", std::nullopt},
      {"Bogus", std::nullopt},
      {"", std::nullopt},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(keyFromName(c.name), c.key) << '"' << c.name << '"';
  }
}

TEST(KeyFromName, EveryNameTheEngineGivesReadsBack) {
  // Counts through the enumerators as integers, which relies on Key running without gaps from Num0
  // to F11. A key declared outside that range is not covered here.
  for (int k = static_cast<int>(Key::Num0); k <= static_cast<int>(Key::F11); ++k) {
    const Key key = static_cast<Key>(k);
    EXPECT_EQ(keyFromName(keyName(key)), key) << keyName(key);
  }
}

// Builds a key-down event from zeroed memory. Scancode, window ID and timestamp stay 0, so the
// translation under test has only the key code, modifiers and repeat mark to work from.
SDL_KeyboardEvent keyboardEvent(SDL_Keycode code, Uint16 mod, bool repeat) {
  SDL_KeyboardEvent event{};
  event.type = SDL_KEYDOWN;
  event.state = SDL_PRESSED;
  event.repeat = repeat ? 1 : 0;
  event.keysym.sym = code;
  event.keysym.mod = mod;
  return event;
}

struct FlagCase {
  const char* name;
  Uint16 mod;
  bool repeat;
  // Expected flags, one for each kind of modifier and not for each side: left Shift, right Alt and
  // left Ctrl together give true for all three.
  bool shift, alt, ctrl;
};

TEST(KeyEventFromSdl, EitherSidesModifiersAndTheRepeat) {
  const FlagCase cases[] = {
      {"plain", KMOD_NONE, false, false, false, false},
      {"left shift", KMOD_LSHIFT, false, true, false, false},
      {"right shift", KMOD_RSHIFT, false, true, false, false},
      {"left alt", KMOD_LALT, false, false, true, false},
      {"right alt", KMOD_RALT, false, false, true, false},
      {"left ctrl", KMOD_LCTRL, false, false, false, true},
      {"right ctrl", KMOD_RCTRL, false, false, false, true},
      {"all three", KMOD_LSHIFT | KMOD_RALT | KMOD_LCTRL, false, true, true, true},
      // Lock keys are no modifiers to the game.
      {"caps and num lock", KMOD_CAPS | KMOD_NUM, false, false, false, false},
      {"auto-repeat", KMOD_NONE, true, false, false, false},
  };
  for (const FlagCase& c : cases) {
    // Names the row in a failure of any of the five checks below, which carry no message of their
    // own.
    SCOPED_TRACE(c.name);
    const KeyEvent event = keyEventFromSdl(keyboardEvent(SDLK_SPACE, c.mod, c.repeat));
    EXPECT_EQ(event.key, Key::Space);
    EXPECT_EQ(event.shift, c.shift);
    EXPECT_EQ(event.alt, c.alt);
    EXPECT_EQ(event.ctrl, c.ctrl);
    EXPECT_EQ(event.repeat, c.repeat);
  }
}

TEST(IsModifierKey, ShiftAltCtrlAndTheSystemKeysOnly) {
  for (SDL_Keycode code : {SDLK_LSHIFT, SDLK_RSHIFT, SDLK_LALT, SDLK_RALT, SDLK_LCTRL, SDLK_RCTRL,
                           SDLK_LGUI, SDLK_RGUI, SDLK_MODE}) {
    EXPECT_TRUE(isModifierKey(code)) << SDL_GetKeyName(code);
  }
  // Caps Lock is in this list on purpose: it counts as an ordinary key here, just as its lock
  // state sets no flag in a KeyEvent.
  for (SDL_Keycode code : {SDLK_RETURN, SDLK_a, SDLK_CAPSLOCK, SDLK_F11, SDLK_TAB}) {
    EXPECT_FALSE(isModifierKey(code)) << SDL_GetKeyName(code);
  }
}

struct ToggleCase {
  const char* name;
  SDL_Keycode code;
  Uint16 mod;
  bool toggles;
};

// F11 switches alone or with Shift; Return and the keypad's Enter need an Alt from either side,
// and an additional Ctrl does not spoil it. The row with Alt as the key itself shows that the
// modifier alone is not enough.
TEST(TogglesFullscreen, F11AndAltReturnOnly) {
  const ToggleCase cases[] = {
      {"F11", SDLK_F11, KMOD_NONE, true},
      {"Shift+F11", SDLK_F11, KMOD_LSHIFT, true},
      {"Alt+Return", SDLK_RETURN, KMOD_LALT, true},
      {"right Alt+Return", SDLK_RETURN, KMOD_RALT, true},
      {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_LALT, true},
      {"Ctrl+Alt+Return", SDLK_RETURN, KMOD_LALT | KMOD_LCTRL, true},
      {"Return", SDLK_RETURN, KMOD_NONE, false},
      {"keypad Enter", SDLK_KP_ENTER, KMOD_NONE, false},
      {"Ctrl+Return", SDLK_RETURN, KMOD_LCTRL, false},
      {"Shift+Return", SDLK_RETURN, KMOD_LSHIFT, false},
      {"Alt+Space", SDLK_SPACE, KMOD_LALT, false},
      {"Alt alone", SDLK_LALT, KMOD_LALT, false},
      {"F10", SDLK_F10, KMOD_NONE, false},
  };
  for (const ToggleCase& c : cases) {
    // Zeroed first, so the scancode is 0 and the answer has to come from the key code and the
    // modifiers.
    SDL_Keysym key{};
    key.sym = c.code;
    key.mod = c.mod;
    EXPECT_EQ(togglesFullscreen(key), c.toggles) << c.name;
  }
}

}  // namespace
}  // namespace engine
