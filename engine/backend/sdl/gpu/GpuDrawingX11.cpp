#include <X11/Xlib.h>

#include "engine/backend/sdl/gpu/GpuDrawing.h"

namespace engine {

std::optional<bool> displayOffersGpuDrawing() {
  // A connection of our own, for a moment: SDL's is reachable only through a window, and the
  // choice has to be made before SDL's hints are settled for the window.
  Display* display = XOpenDisplay(nullptr);
  if (!display) return std::nullopt;
  // Mesa reaches a card through DRI3 (or the older DRI2); NVIDIA's own driver brings its GLX
  // extension instead. A server with none of them (Xvfb, a remote display) gets software GL.
  bool offered = false;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (XQueryExtension(display, extension, &opcode, &event, &error)) {
      offered = true;
      break;
    }
  }
  XCloseDisplay(display);
  return offered;
}

}  // namespace engine
