#pragma once
// Draws the engine's quads with SDL_RenderGeometry, mapping design units to window pixels
// through the show-all view (letter-boxed; the borders stay black and nothing is drawn
// into them). Clipping is by axis-aligned rectangles only.
//
// Everything is blended over what lies under it, and a frame stays opaque: it starts from an
// opaque black and every blend keeps the alpha it finds at 255. SDL's software renderer (the
// headless one, for screenshots) needs two kinds of help for that, and for smooth pictures:
// - its untextured triangles blend through a blitter that rounds the alpha down, so a
//   translucent solid quad is drawn as a white pixel tinted by the quad's colours, which goes
//   through its exact path;
// - it samples textured triangles nearest-texel, whatever the texture's scale mode, so a
//   picture shown larger or smaller than it is is first resampled linearly (SDL's own
//   stretcher) to the size it is shown at, and that copy is drawn.

#include <SDL.h>

#include <vector>

#include "engine/core/Renderer.h"
#include "engine/runtime/View.h"

namespace engine {

class SdlRenderer : public Renderer {
 public:
  // Neither is owned; both must outlive this renderer.
  SdlRenderer(SDL_Renderer* renderer, const View& view);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  void beginFrame() override;
  void endFrame() override;
  void drawQuad(const Texture* texture, const Vertex (&corners)[4]) override;
  void pushClipRect(const Rect& rect) override;
  void popClip() override;

  SDL_Renderer* sdlRenderer() const { return renderer_; }

 private:
  SDL_Rect viewportRect() const;
  void applyClip();
  void drawInSoftware(SDL_Texture* texture, SDL_Vertex (&vertices)[4]);
  SDL_Texture* resampledToShownSize(SDL_Texture* texture, SDL_Vertex (&vertices)[4]);

  SDL_Renderer* renderer_;
  const View& view_;
  std::vector<SDL_Rect> clips_;  // in window pixels, each within the one before
  bool clippedAway_ = false;
  bool software_ = false;
  SDL_Texture* whitePixel_ = nullptr;  // software only: what translucent solid quads tint
};

}  // namespace engine
