#pragma once
// Which parts of a frame's quads need drawing at all, and how many window pixels that fills.
// A quad that opaque quads in front of it hide completely is left out; one they hide along a
// whole side is cut back to the rest (a scissor); the clear under everything is cut back the
// same way, so a full-screen opaque background leaves nothing to clear.
//
// Everything is in window pixels (x right, y down). The decisions are conservative: a quad
// hides only the pixels that lie wholly inside it (and inside its clip), and a hidden quad is
// taken to touch every pixel its corners' bounds reach, whatever rule the rasteriser samples
// pixels by. Cutting a quad to a scissor changes none of the pixels it still draws.

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// Whole pixels; right and bottom are the first columns and rows outside.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;

  bool isEmpty() const { return right <= left || bottom <= top; }
  long long area() const {
    return isEmpty() ? 0 : static_cast<long long>(right - left) * (bottom - top);
  }
  bool contains(const PixelRect& o) const {
    return o.isEmpty() ||
           (left <= o.left && top <= o.top && right >= o.right && bottom >= o.bottom);
  }
  PixelRect intersection(const PixelRect& o) const;
  // The smallest rectangle holding both (an empty one adds nothing).
  PixelRect bounds(const PixelRect& o) const;
  bool operator==(const PixelRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const PixelRect& o) const { return !(*this == o); }
};

struct FillQuad {
  Vec2 corners[4];  // window pixels, in order around the quad
  PixelRect clip;   // the clip in force when it was drawn
  // Every pixel it covers comes out the same whatever was under it (opaque picture or fill,
  // full alpha, a blend that lets nothing through).
  bool opaque = false;
  // Of a quad that is not opaque as a whole (a frame around a see-through window): pixels it
  // hides all the same, worked out by whoever knows its picture.
  PixelRect opaqueParts[4];
  int opaquePartCount = 0;
  // Where its picture is not fully transparent, when known: nothing of it shows elsewhere.
  bool hasVisiblePart = false;
  PixelRect visiblePart;
  // A rectangle inside it where its picture is fully transparent (a frame's window), if any.
  PixelRect transparentMiddle;
};

struct FillStep {
  bool drawn = false;
  // What is drawn of the quad: its bounds within its clip, less what is hidden. A quad with a
  // transparent middle is drawn in up to four pieces round it.
  PixelRect scissors[4];
  int scissorCount = 0;
  double pixels = 0.0;
};

struct FillPlan {
  PixelRect clear;  // what is left to clear under the quads; empty when they hide all of it
  std::vector<FillStep> steps;  // one per quad, in drawing order
  double pixels = 0.0;          // the clear's and the quads' together
  int drawnQuads = 0;
};

// Plans `quads` (in drawing order) drawn over a cleared `region`: the whole frame, or the part
// of it that is drawn again. Nothing outside the region is drawn.
void planFill(const std::vector<FillQuad>& quads, const PixelRect& region, FillPlan& plan);

// The pixels a quad may touch: its corners' bounds rounded outwards, within its clip.
PixelRect touchedPixels(const FillQuad& quad);

// The area of the quad inside a rectangle, in pixels (the quad may be turned or skewed).
double areaWithin(const FillQuad& quad, const PixelRect& rect);

}  // namespace engine
