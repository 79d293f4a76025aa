#pragma once
// What a frame is drawn with. Nodes emit quads in design units; a backend maps design units
// to pixels (letter-boxed show-all) and rasterises. Only axis-aligned clip rectangles exist.

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

struct Vertex {
  Vec2 position;  // design units
  Vec2 texCoord;  // 0..1 across the texture; ignored for solid quads
  Color4B color;  // multiplies the texture (or is the fill of a solid quad)
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  virtual void beginFrame() {}
  // Everything asked for since beginFrame is in the frame's pixels (a renderer may hold its
  // quads back until it knows the whole frame). endFrame finishes the drawing and shows the
  // frame; a test that reads the pixels back before they are shown calls this first.
  virtual void finishDrawing() {}
  virtual void endFrame() {}

  // Corners in the order bottom-left, bottom-right, top-right, top-left. A null texture
  // draws a solid quad in the vertices' colours.
  virtual void drawQuad(const Texture* texture, const Vertex (&corners)[4]) = 0;

  // Everything drawn until the matching popClip is cut to the rectangle (design units),
  // intersected with the clip already in force.
  virtual void pushClipRect(const Rect& rect) = 0;
  virtual void popClip() = 0;
};

// Draws nothing; counts what it was asked to draw (benchmarks, tests).
class CountingRenderer : public Renderer {
 public:
  void beginFrame() override { ++frames; }
  void drawQuad(const Texture*, const Vertex (&)[4]) override { ++quads; }
  void pushClipRect(const Rect&) override { ++clips; }
  void popClip() override {}

  long frames = 0;
  long quads = 0;
  long clips = 0;
};

}  // namespace engine
