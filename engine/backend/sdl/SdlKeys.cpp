/*
 * Translates SDL key codes, names and events into engine keys, with one mapping, keyFromSdl,
 * behind the rest, so a key added there also reaches name lookup and events.
 */
#include "engine/backend/sdl/SdlKeys.h"

namespace engine {

Key keyFromSdl(SDL_Keycode code) {
  // The offsets work only while Key lists its digits and its letters consecutively and in order,
  // as SDL's codes do.
  if (code >= SDLK_0 && code <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
  // SDL's letter codes are the lower-case letters, whatever the layout shows.
  if (code >= SDLK_a && code <= SDLK_z)
    return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  // SDL numbers the keypad 1 to 9 and then 0, so keypad 3 gives Num1 + 2 = Num3, while 0 needs its
  // own case below.
  if (code >= SDLK_KP_1 && code <= SDLK_KP_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDLK_KP_1));
  switch (code) {
    case SDLK_KP_0:
      return Key::Num0;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_F11:
      return Key::F11;
    default:
      return Key::Other;
  }
}

std::optional<Key> keyFromName(const std::string& name) {
  const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
  // A key SDL knows but the mapping lacks, such as F5, comes back as Key::Other, not nullopt.
  if (code == SDLK_UNKNOWN) return std::nullopt;
  return keyFromSdl(code);
}

// Takes the raw SDL code because keyFromSdl turns these keys into Key::Other, where they can't be
// told apart.
bool isModifierKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
      return true;
    default:
      return false;
  }
}

KeyEvent keyEventFromSdl(const SDL_KeyboardEvent& event) {
  KeyEvent key;
  key.key = keyFromSdl(event.keysym.sym);
  key.shift = (event.keysym.mod & KMOD_SHIFT) != 0;
  key.alt = (event.keysym.mod & KMOD_ALT) != 0;
  key.ctrl = (event.keysym.mod & KMOD_CTRL) != 0;
  key.repeat = event.repeat != 0;
  return key;
}

bool togglesFullscreen(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  // Going through keyFromSdl lets the keypad's Enter count too, with either Alt.
  return keyFromSdl(key.sym) == Key::Return && (key.mod & KMOD_ALT) != 0;
}

}  // namespace engine
