#pragma once
// Display-wide facts that nodes need without reaching for the director: the content scale
// (picture pixels per design unit) and the redraw request that lets an idle frame skip
// drawing. The director owns their values; nodes only read the scale and raise the request.

namespace engine {

class Display {
 public:
  static float contentScale();
  static void setContentScale(float pixelsPerUnit);

  // Anything that may change the picture calls this; the director draws a frame only when
  // it was called since the last drawn frame.
  static void requestRedraw();
  static bool takeRedrawRequest();
  static bool isRedrawRequested();
};

}  // namespace engine
