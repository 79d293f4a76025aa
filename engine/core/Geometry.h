/*
 * Small value types with no shared state. Rect is a corner and a size, its far edges computed on
 * demand, and AffineTransform maps points, chains with other transforms and turns rectangles into
 * their bounds. Equality is exact on floats, so values reached by different arithmetic may differ.
 * Default colours are opaque white and the default transform changes nothing.
 */
#pragma once
// Points, sizes, rectangles, colours and 2D affine transforms in design units
// (origin bottom left, y up).

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float px, float py) : x(px), y(py) {}

  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec2& o) const { return !(*this == o); }
  // hypot avoids the overflow that squaring large differences could cause.
  float distance(const Vec2& o) const { return std::hypot(x - o.x, y - o.y); }
};

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
  Size operator*(float s) const { return {width * s, height * s}; }
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

  float getMinX() const { return origin.x; }
  float getMinY() const { return origin.y; }
  float getMaxX() const { return origin.x + size.width; }
  float getMaxY() const { return origin.y + size.height; }
  float getMidX() const { return origin.x + size.width * 0.5f; }
  float getMidY() const { return origin.y + size.height * 0.5f; }
  // Edges included, so a tap on a button's border counts.
  bool containsPoint(const Vec2& p) const {
    // With origin 10 and width 20, x from 10 to 30 is inside, both ends included, so two
    // rectangles sharing an edge both contain its points. A negative width or height contains
    // nothing.
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;

  constexpr Color3B() = default;
  constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
  bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Color3B& o) const { return !(*this == o); }

  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;

  constexpr Color4B() = default;
  constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  constexpr Color4B(const Color3B& c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
  bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // (a, b) is where a unit step along x ends up, (c, d) the same for y, and (tx, ty) is where the
  // origin lands.
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static AffineTransform identity() { return {}; }
  static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // (this * other)(p) == this(other(p)): `other` is applied first.
  AffineTransform operator*(const AffineTransform& o) const {
    // Order matters: translation(10, 0) times a scale of 2 takes x = 3 to 16, scaling first, while
    // the reverse product moves first and gives 26.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  AffineTransform inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) return identity();  // a node scaled to zero maps nothing back
    const float inv = 1.0f / det;
    // The translation is undone through the inverted matrix, not just negated. For a scale of 2
    // with tx = 10, det is 4, a becomes 0.5 and tx becomes -5, so 16 maps back to 3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
  }

  // Axis-aligned bounds of a rectangle after the transform.
  Rect applyToRect(const Rect& r) const;
};

inline Rect AffineTransform::applyToRect(const Rect& r) const {
  // Any corner can become an extreme once turned or mirrored, so all four are mapped. A 4 by 2
  // rectangle at the origin, turned a quarter anticlockwise, gives origin (-2, 0) and size 2 by 4.
  const Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                     apply({r.getMaxX(), r.getMaxY()}), apply({r.getMinX(), r.getMaxY()})};
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const Vec2& q : p) {
    minX = std::fmin(minX, q.x);
    maxX = std::fmax(maxX, q.x);
    minY = std::fmin(minY, q.y);
    maxY = std::fmax(maxY, q.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
