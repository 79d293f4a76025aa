/*
 * Asks the X server for a window's WM_CLASS and icon size, through the display and window handles
 * that SDL holds. A property that cannot be read leaves its fields as the caller had them and the
 * result is still true; false means that SDL gave no X11 handles.
 */
#include "tests/launch/X11WindowFacts.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

bool readX11WindowFacts(SDL_Window* window, X11WindowFacts& facts) {
  SDL_SysWMinfo info;
  // SDL checks this version against its own, so it must be filled in before the call.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const Window xwindow = info.info.x11.window;
  XClassHint hint{};
  if (XGetClassHint(display, xwindow, &hint)) {
    facts.instance = hint.res_name ? hint.res_name : "";
    facts.className = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  // The property starts with the first picture's width and height.
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  if (XGetWindowProperty(display, xwindow, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items,
                         &after, &data) == Success &&
      data && items == 2) {
    // Xlib hands over 32-bit items as an array of long, even where long has 64 bits.
    const long* sizes = reinterpret_cast<const long*>(data);
    facts.iconWidth = sizes[0];
    facts.iconHeight = sizes[1];
  }
  if (data) XFree(data);
  return true;
}
