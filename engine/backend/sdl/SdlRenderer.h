#pragma once
// Draws the engine's quads with SDL_RenderGeometry, mapping design units to window pixels
// through the show-all view (letter-boxed; the borders stay black and nothing is drawn
// into them). Clipping is by axis-aligned rectangles only.

#include <SDL.h>

#include <vector>

#include "engine/core/Renderer.h"
#include "engine/runtime/View.h"

namespace engine {

class SdlRenderer : public Renderer {
 public:
  // Neither is owned; both must outlive this renderer.
  SdlRenderer(SDL_Renderer* renderer, const View& view);

  void beginFrame() override;
  void endFrame() override;
  void drawQuad(const Texture* texture, const Vertex (&corners)[4]) override;
  void pushClipRect(const Rect& rect) override;
  void popClip() override;

  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  SDL_Rect viewportRect() const;
  void applyClip();

  SDL_Renderer* renderer_;
  const View& view_;
  std::vector<SDL_Rect> clips_;  // in window pixels, each within the one before
  bool clippedAway_ = false;
  bool software_ = false;
};

}  // namespace engine
