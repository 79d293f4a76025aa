#pragma once
// Draws the engine's quads with SDL_RenderGeometry, mapping design units to window pixels
// through the show-all view (letter-boxed; the borders stay black and nothing is drawn
// into them). Clipping is by axis-aligned rectangles only.
//
// A frame's quads are gathered and drawn when it is finished, so that nothing is drawn twice
// that need not be (FillPlan): what opaque quads hide is left out, and the clear only goes
// where nothing opaque covers. In a window the frame is also compared with the one before:
// when only a small part changed (the title's walking logo), only that part is drawn again,
// straight over the last frame where the window's surface keeps it (SDL's software
// renderer), else into a kept texture that is then copied to the window.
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
//
// PATHFORK_FILL_LOG=FILE writes a line a frame: "<frame> <pixels filled> <window pixels>
// <draw calls> <how>", how being "window" (drawn whole straight into it), "kept" (drawn whole
// into the kept texture) or "changed" (only the changed part redrawn).

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "engine/core/FillPlan.h"
#include "engine/core/Renderer.h"
#include "engine/core/Texture.h"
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
  void finishDrawing() override;
  void endFrame() override;
  void drawQuad(const Texture* texture, const Vertex (&corners)[4]) override;
  void pushClipRect(const Rect& rect) override;
  void popClip() override;

  SDL_Renderer* sdlRenderer() const { return renderer_; }
  // As PATHFORK_DRAW_EVERYTHING does: every quad and the clear whole, nothing kept.
  void setDrawsEverything(bool everything);
  // The window's pixels may be gone (a resize or an expose can hand the renderer a fresh
  // surface of the same size, as a browser's canvas does): the next frame is drawn whole.
  void forgetLastFrame();

 private:
  // What the last finished frame cost (the fill log's line).
  struct FrameFill {
    double pixels = 0.0;  // window pixels filled, the copy of a kept frame included
    long long windowPixels = 0;
    int drawCalls = 0;
    const char* how = "window";
  };

  struct Quad {
    RefPtr<Texture> kept;    // held while the frame may be compared with the next
    const Texture* texture;  // null for a solid quad
    SDL_Texture* native;     // null for a solid quad
    SDL_Vertex vertices[4];  // window pixels
    SDL_Rect clip;
    bool operator==(const Quad& o) const;
  };

  SDL_Rect viewportRect() const;
  void noteClip();
  bool isOpaque(const Quad& quad) const;
  static FillQuad boundsOf(const Quad& quad);
  FillQuad fillQuadOf(const Quad& quad);
  // A large picture drawn unfaded, not opaque throughout: it may still hide what is under its
  // opaque parts (a frame round a see-through window).
  bool mayHideThroughItsFrame(const Quad& quad, const FillQuad& fill) const;
  void addOpaqueParts(const Quad& quad, FillQuad& fill);
  struct SeeThrough;
  // Where the quad's picture is less than opaque and where it is more than transparent;
  // nullptr when that cannot be found out.
  const SeeThrough* seeThroughOf(const Quad& quad);
  bool measureSeeThrough(SDL_Texture* texture, PixelRect& texels, PixelRect& visible,
                         PixelRect& middle);
  // The part of the window where this frame may differ from the one before (fillQuads_ made).
  PixelRect changedPart(const PixelRect& window) const;
  // Makes the kept texture the window's size; false when the renderer cannot draw into one.
  bool keepTarget(int width, int height);
  void drawPlanned(const FillPlan& plan);
  void drawOne(const Quad& quad, bool opaque, const PixelRect& scissor);
  void setClip(const PixelRect& rect);
  void drawInSoftware(SDL_Texture* texture, SDL_Vertex (&vertices)[4]);
  SDL_Texture* resampledToShownSize(SDL_Texture* texture, SDL_Vertex (&vertices)[4]);
  void logFill();

  SDL_Renderer* renderer_;
  const View& view_;
  std::vector<SDL_Rect> clips_;  // in window pixels, each within the one before
  bool clippedAway_ = false;
  bool software_ = false;
  // PATHFORK_DRAW_EVERYTHING=1: every quad and the clear drawn whole, nothing kept (to compare).
  bool drawsEverything_ = false;
  SDL_Texture* whitePixel_ = nullptr;  // software only: what translucent solid quads tint

  std::vector<Quad> quads_;     // this frame's, in drawing order
  std::vector<Quad> previous_;  // the last finished frame's (compared frames only)
  std::vector<FillQuad> fillQuads_;
  FillPlan plan_;         // the whole frame
  FillPlan changedPlan_;  // the part that changed
  bool finished_ = true;
  int drawCalls_ = 0;

  // Frames are compared (and kept in a texture) only where redrawing costs: in a window.
  bool comparesFrames_ = false;
  bool canKeep_ = false;
  bool retainsFrame_ = false;
  SDL_Texture* kept_ = nullptr;  // the last frame as drawn, when keptValid_
  bool keptValid_ = false;
  int keptWidth_ = 0, keptHeight_ = 0;
  int previousWidth_ = 0, previousHeight_ = 0;

  // Large pictures with see-through parts, measured once while they are drawn frame after frame.
  struct SeeThrough {
    RefPtr<Texture> texture;  // held, so that its address cannot pass to another
    SDL_Texture* native;
    PixelRect texels;             // holds every texel of less than full alpha
    PixelRect visible;            // holds every texel of more than none
    PixelRect transparentMiddle;  // only texels of none in it
    bool drawn;
  };
  std::vector<SeeThrough> seeThrough_;
  double windowPixels_ = 0.0;

  FrameFill lastFill_;
  std::FILE* fillLog_ = nullptr;
  long frameNumber_ = 0;
};

}  // namespace engine
