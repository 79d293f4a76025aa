/*
 * Works out scale and borders from the two stored sizes on every call, so there is no cached state
 * to refresh.
 */
#include "engine/runtime/View.h"

#include <algorithm>

namespace engine {

void View::setFrameSize(float pixelsWide, float pixelsHigh) {
  // Sizes of at least 1 keep the scale above zero, and both conversions can divide by it.
  frameSize_ = Size(std::max(1.0f, pixelsWide), std::max(1.0f, pixelsHigh));
}

void View::setDesignResolutionSize(float width, float height) {
  designSize_ = Size(std::max(1.0f, width), std::max(1.0f, height));
}

float View::getScale() const {
  // The smaller ratio fits both ways: 640x960 pixels for 320x568 units gives min(2, 1.69) = 1.69,
  // with side borders of about 50 pixels.
  return std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
}

Rect View::getViewportInPixels() const {
  const float scale = getScale();
  const float w = designSize_.width * scale;
  const float h = designSize_.height * scale;
  return Rect((frameSize_.width - w) * 0.5f, (frameSize_.height - h) * 0.5f, w, h);
}

Vec2 View::windowPointToDesign(const Vec2& pixel) const {
  const Rect viewport = getViewportInPixels();
  const float scale = getScale();
  // Nothing is clamped: a point in a border comes out beyond the design area.
  return Vec2((pixel.x - viewport.origin.x) / scale,
              designSize_.height - (pixel.y - viewport.origin.y) / scale);
}

Vec2 View::designPointToWindow(const Vec2& design) const {
  const Rect viewport = getViewportInPixels();
  const float scale = getScale();
  return Vec2(viewport.origin.x + design.x * scale,
              viewport.origin.y + (designSize_.height - design.y) * scale);
}

}  // namespace engine
