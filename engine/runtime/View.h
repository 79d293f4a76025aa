#pragma once
// The mapping between the window (pixels, y down) and the design area (units, y up) under the
// show-all policy: the whole design area is visible, scaled uniformly to fit, centred, with
// borders where the window's shape differs.

#include "engine/core/Geometry.h"

namespace engine {

class View {
 public:
  void setFrameSize(float pixelsWide, float pixelsHigh);
  const Size& getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(float width, float height);
  const Size& getDesignResolutionSize() const { return designSize_; }

  // Show-all: the visible area is the design area.
  Size getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return Vec2(); }

  // Pixels per design unit, and the letter-boxed area in window pixels (y down).
  float getScale() const;
  Rect getViewportInPixels() const;

  Vec2 windowPointToDesign(const Vec2& pixel) const;
  Vec2 designPointToWindow(const Vec2& design) const;

 private:
  Size frameSize_{320.0f, 568.0f};
  Size designSize_{320.0f, 568.0f};
};

}  // namespace engine
