#include "engine/core/FillPlan.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rasterisers snap corners to a sub-pixel grid; a corner this close to a pixel's edge may land
// on either side of it.
constexpr float kSnap = 1.0f / 256.0f;
// Enough to hide what a frame's backgrounds and panels hide; the smallest are dropped first.
constexpr size_t kMostOccluders = 24;

struct Box {
  float minX, minY, maxX, maxY;
};

Box boundsOf(const FillQuad& quad) {
  Box box{quad.corners[0].x, quad.corners[0].y, quad.corners[0].x, quad.corners[0].y};
  for (const Vec2& c : quad.corners) {
    box.minX = std::min(box.minX, c.x);
    box.minY = std::min(box.minY, c.y);
    box.maxX = std::max(box.maxX, c.x);
    box.maxY = std::max(box.maxY, c.y);
  }
  return box;
}

double signedArea(const Vec2* points, size_t count) {
  double twice = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const Vec2& a = points[i];
    const Vec2& b = points[(i + 1) % count];
    twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return twice / 2.0;
}

// A quad whose corners are those of its bounds: it covers the whole box, so it can hide what
// lies in it (a turned or skewed one covers less than its box and hides nothing).
bool fillsItsBounds(const FillQuad& quad, const Box& box) {
  constexpr float kSame = 1e-3f;
  const auto near = [](float a, float b) { return std::fabs(a - b) <= kSame; };
  for (const Vec2& c : quad.corners) {
    if (!(near(c.x, box.minX) || near(c.x, box.maxX))) return false;
    if (!(near(c.y, box.minY) || near(c.y, box.maxY))) return false;
  }
  const double boxArea = static_cast<double>(box.maxX - box.minX) * (box.maxY - box.minY);
  return std::fabs(std::fabs(signedArea(quad.corners, 4)) - boxArea) <= 1e-3 * (boxArea + 1.0);
}

// The pixels lying wholly inside the quad's box, within its clip.
PixelRect hiddenBy(const FillQuad& quad, const Box& box) {
  const PixelRect inside{static_cast<int>(std::ceil(box.minX - kSnap)),
                         static_cast<int>(std::ceil(box.minY - kSnap)),
                         static_cast<int>(std::floor(box.maxX + kSnap)),
                         static_cast<int>(std::floor(box.maxY + kSnap))};
  return inside.intersection(quad.clip);
}

// Cuts `box` back by the occluders; empty when one of them hides all of it. An occluder that
// spans the box's whole width (or height) and reaches over one of its sides takes that band.
void cutBack(PixelRect& box, const std::vector<PixelRect>& occluders) {
  bool cut = true;
  while (cut && !box.isEmpty()) {
    cut = false;
    for (const PixelRect& o : occluders) {
      if (o.contains(box)) {
        box = PixelRect();
        return;
      }
      if (o.left <= box.left && o.right >= box.right) {
        if (o.top <= box.top && o.bottom > box.top) {
          box.top = o.bottom;
          cut = true;
        } else if (o.bottom >= box.bottom && o.top < box.bottom) {
          box.bottom = o.top;
          cut = true;
        }
      }
      if (o.top <= box.top && o.bottom >= box.bottom) {
        if (o.left <= box.left && o.right > box.left) {
          box.left = o.right;
          cut = true;
        } else if (o.right >= box.right && o.left < box.right) {
          box.right = o.left;
          cut = true;
        }
      }
      if (box.isEmpty()) return;
    }
  }
}

void addOccluder(std::vector<PixelRect>& occluders, const PixelRect& rect) {
  if (rect.isEmpty()) return;
  for (const PixelRect& o : occluders) {
    if (o.contains(rect)) return;
  }
  occluders.erase(std::remove_if(occluders.begin(), occluders.end(),
                                 [&](const PixelRect& o) { return rect.contains(o); }),
                  occluders.end());
  if (occluders.size() == kMostOccluders) {
    auto smallest = std::min_element(
        occluders.begin(), occluders.end(),
        [](const PixelRect& a, const PixelRect& b) { return a.area() < b.area(); });
    if (smallest->area() >= rect.area()) return;
    *smallest = rect;
    return;
  }
  occluders.push_back(rect);
}

}  // namespace

PixelRect PixelRect::intersection(const PixelRect& o) const {
  PixelRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
              std::min(bottom, o.bottom)};
  return r.isEmpty() ? PixelRect() : r;
}

PixelRect PixelRect::bounds(const PixelRect& o) const {
  if (isEmpty()) return o;
  if (o.isEmpty()) return *this;
  return PixelRect{std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                   std::max(bottom, o.bottom)};
}

PixelRect touchedPixels(const FillQuad& quad) {
  const Box box = boundsOf(quad);
  const PixelRect reach{static_cast<int>(std::floor(box.minX - kSnap)),
                        static_cast<int>(std::floor(box.minY - kSnap)),
                        static_cast<int>(std::ceil(box.maxX + kSnap)),
                        static_cast<int>(std::ceil(box.maxY + kSnap))};
  return reach.intersection(quad.clip);
}

double areaWithin(const FillQuad& quad, const PixelRect& rect) {
  if (rect.isEmpty()) return 0.0;
  // The quad cut by each side of the rectangle in turn.
  std::vector<Vec2> polygon(std::begin(quad.corners), std::end(quad.corners));
  std::vector<Vec2> next;
  const float edges[4] = {static_cast<float>(rect.left), static_cast<float>(rect.top),
                          static_cast<float>(rect.right), static_cast<float>(rect.bottom)};
  for (int side = 0; side < 4 && !polygon.empty(); ++side) {
    const bool alongX = side % 2 == 0;
    const bool keepAbove = side < 2;  // left and top keep what is past them
    const float edge = edges[side];
    const auto inside = [&](const Vec2& p) {
      const float v = alongX ? p.x : p.y;
      return keepAbove ? v >= edge : v <= edge;
    };
    next.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Vec2& a = polygon[i];
      const Vec2& b = polygon[(i + 1) % polygon.size()];
      if (inside(a)) next.push_back(a);
      if (inside(a) != inside(b)) {
        const float av = alongX ? a.x : a.y, bv = alongX ? b.x : b.y;
        const float t = (edge - av) / (bv - av);
        next.push_back(a + (b - a) * t);
      }
    }
    polygon.swap(next);
  }
  return polygon.size() < 3 ? 0.0 : std::fabs(signedArea(polygon.data(), polygon.size()));
}

void planFill(const std::vector<FillQuad>& quads, const PixelRect& region, FillPlan& plan) {
  plan.steps.assign(quads.size(), FillStep());
  plan.pixels = 0.0;
  plan.drawnQuads = 0;
  std::vector<PixelRect> occluders;
  // Front to back: what a quad hides is known before the quads behind it are planned.
  for (size_t i = quads.size(); i-- > 0;) {
    const FillQuad& quad = quads[i];
    FillStep& step = plan.steps[i];
    PixelRect box = touchedPixels(quad).intersection(region);
    if (quad.hasVisiblePart) box = box.intersection(quad.visiblePart);
    cutBack(box, occluders);
    if (box.isEmpty()) continue;
    PixelRect pieces[4] = {box};
    int pieceCount = 1;
    const PixelRect middle = quad.transparentMiddle.intersection(box);
    if (!middle.isEmpty()) {
      // Above, below, and either side of the middle.
      const PixelRect around[4] = {{box.left, box.top, box.right, middle.top},
                                   {box.left, middle.bottom, box.right, box.bottom},
                                   {box.left, middle.top, middle.left, middle.bottom},
                                   {middle.right, middle.top, box.right, middle.bottom}};
      pieceCount = 0;
      for (PixelRect piece : around) {
        cutBack(piece, occluders);
        if (!piece.isEmpty()) pieces[pieceCount++] = piece;
      }
      if (pieceCount == 0) continue;
    }
    step.drawn = true;
    step.scissorCount = pieceCount;
    for (int p = 0; p < pieceCount; ++p) {
      step.scissors[p] = pieces[p];
      step.pixels += areaWithin(quad, pieces[p]);
    }
    plan.pixels += step.pixels;
    plan.drawnQuads += pieceCount;
    if (quad.opaque) {
      const Box bounds = boundsOf(quad);
      if (fillsItsBounds(quad, bounds))
        addOccluder(occluders, hiddenBy(quad, bounds).intersection(region));
    }
    for (int part = 0; part < quad.opaquePartCount && part < 4; ++part)
      addOccluder(occluders, quad.opaqueParts[part].intersection(quad.clip).intersection(region));
  }
  plan.clear = region;
  cutBack(plan.clear, occluders);
  plan.pixels += static_cast<double>(plan.clear.area());
}

}  // namespace engine
