/*
 * Keeps the content scale and the redraw flag in one function-local static, built on first use;
 * the flag starts raised, so the first frame has a request waiting.
 */
#include "engine/core/Display.h"

namespace engine {
namespace {

struct DisplayState {
  float contentScale = 1.0f;
  bool redrawRequested = true;
};

DisplayState& state() {
  static DisplayState displayState;
  return displayState;
}

}  // namespace

float Display::contentScale() {
  return state().contentScale;
}

void Display::setContentScale(float pixelsPerUnit) {
  // Zero, negative and NaN scales all fail the comparison and become 1.
  state().contentScale = pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
  state().redrawRequested = true;
}

void Display::requestRedraw() {
  state().redrawRequested = true;
}

bool Display::isRedrawRequested() {
  return state().redrawRequested;
}

bool Display::takeRedrawRequest() {
  const bool requested = state().redrawRequested;
  state().redrawRequested = false;
  return requested;
}

}  // namespace engine
