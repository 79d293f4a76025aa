#pragma once
// SDL's keys in the engine's words: which engine::Key an SDL key code is, a key named the way
// SDL names it ("Return", "Space", "F11", "1", "M"), a whole key event, and which keys are
// the window's own rather than the game's.

#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/Key.h"

namespace engine {

// The keypad's Enter and digits count as Return and the digits; a key without a name of its
// own is Key::Other.
Key keyFromSdl(SDL_Keycode code);

// The key SDL calls `name`; nullopt for a name SDL does not know.
std::optional<Key> keyFromName(const std::string& name);

// Shift, Alt, Ctrl and the system keys only change other keys: they are not keys to play
// with, so the game never sees them pressed on their own.
bool isModifierKey(SDL_Keycode code);

// The key with the modifiers held and the system's auto-repeat flag.
KeyEvent keyEventFromSdl(const SDL_KeyboardEvent& event);

// F11 and Alt+Return switch the window between fullscreen and a window.
bool togglesFullscreen(const SDL_Keysym& key);

}  // namespace engine
