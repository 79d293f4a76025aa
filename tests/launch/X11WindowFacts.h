#pragma once
// What the X server knows of an SDL window, read without X11's headers in the test itself
// (their macros clash with GoogleTest's).

#include <SDL.h>

#include <string>

struct X11WindowFacts {
  std::string instance, className;     // WM_CLASS
  long iconWidth = 0, iconHeight = 0;  // the picture in _NET_WM_ICON; 0 without one
};

// False when the window is not on an X11 display.
bool readX11WindowFacts(SDL_Window* window, X11WindowFacts& facts);
