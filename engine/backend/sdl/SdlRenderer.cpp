#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlTexture.h"
#include "engine/base/Utf8Paths.h"

namespace engine {
namespace {

// A picture shown within 2 % of its own size is drawn as it is: the art is made at the size
// it is shown at, and resampling it would only blur it.
constexpr float kOwnSize = 0.02f;
// The largest resampled copy, per side (the screen is 640 x 1136): a picture blown up further
// is smoothed up to this size and drawn from there.
constexpr int kLargestCopy = 2048;
// A picture that is not opaque throughout is measured once for an opaque frame (round a
// see-through window) and for where it is transparent, when it covers this much of the window:
// the scene's frames and the page's text do.
constexpr double kLargePicture = 0.15;

SDL_Texture* makeWhitePixel(SDL_Renderer* renderer) {
  SDL_Texture* pixel =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!pixel) return nullptr;
  const Uint32 white = 0xFFFFFFFFu;
  SDL_UpdateTexture(pixel, nullptr, &white, 4);
  SDL_SetTextureBlendMode(pixel, SDL_BLENDMODE_BLEND);
  return pixel;
}

bool allOpaque(const SDL_Vertex (&vertices)[4]) {
  return std::all_of(std::begin(vertices), std::end(vertices),
                     [](const SDL_Vertex& v) { return v.color.a == 255; });
}

// How many window pixels one texel spans along each of the texture's axes, from the affine
// map that takes the quad's texture coordinates (in texels) to its corners; false when the
// quad shows no area of the texture.
bool pixelsPerTexel(const SDL_Vertex (&v)[4], float textureWidth, float textureHeight,
                    float* alongU, float* alongV) {
  const SDL_FPoint e1{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y};
  const SDL_FPoint e3{v[3].position.x - v[0].position.x, v[3].position.y - v[0].position.y};
  const SDL_FPoint d1{(v[1].tex_coord.x - v[0].tex_coord.x) * textureWidth,
                      (v[1].tex_coord.y - v[0].tex_coord.y) * textureHeight};
  const SDL_FPoint d3{(v[3].tex_coord.x - v[0].tex_coord.x) * textureWidth,
                      (v[3].tex_coord.y - v[0].tex_coord.y) * textureHeight};
  const float det = d1.x * d3.y - d3.x * d1.y;
  if (std::fabs(det) < 1e-6f) return false;
  // The map's columns: the step in pixels for one texel along u, and along v.
  *alongU = std::hypot(e1.x * d3.y - e3.x * d1.y, e1.y * d3.y - e3.y * d1.y) / std::fabs(det);
  *alongV = std::hypot(e3.x * d1.x - e1.x * d3.x, e3.y * d1.x - e1.y * d3.x) / std::fabs(det);
  return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const View& view)
    : renderer_(renderer), view_(view) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  if (software_) whitePixel_ = makeWhitePixel(renderer_);
  canKeep_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) == SDL_RENDERER_TARGETTEXTURE;
  // SDL's software renderer on a window draws into the window's surface, which keeps its
  // pixels from one present to the next: the last frame is there to be drawn over.
  retainsFrame_ = software_ && SDL_RenderGetWindow(renderer_) != nullptr;
  const char* everything = std::getenv("PATHFORK_DRAW_EVERYTHING");
  setDrawsEverything(everything && *everything && std::string(everything) != "0");
  if (const char* log = std::getenv("PATHFORK_FILL_LOG")) {
    if (*log) fillLog_ = openUtf8(log, "w");
  }
}

SdlRenderer::~SdlRenderer() {
  quads_.clear();
  previous_.clear();
  if (kept_) SDL_DestroyTexture(kept_);
  if (whitePixel_) SDL_DestroyTexture(whitePixel_);
  if (fillLog_) std::fclose(fillLog_);
}

void SdlRenderer::setDrawsEverything(bool everything) {
  drawsEverything_ = everything;
  // A software frame off screen is only drawn for a screenshot, now and then: nothing to keep.
  comparesFrames_ = !drawsEverything_ && (retainsFrame_ || (!software_ && canKeep_));
  keptValid_ = false;
  previous_.clear();
}

void SdlRenderer::forgetLastFrame() {
  keptValid_ = false;
  previous_.clear();
}

bool SdlRenderer::Quad::operator==(const Quad& o) const {
  if (texture != o.texture || native != o.native) return false;
  if (clip.x != o.clip.x || clip.y != o.clip.y || clip.w != o.clip.w || clip.h != o.clip.h)
    return false;
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& a = vertices[i];
    const SDL_Vertex& b = o.vertices[i];
    if (a.position.x != b.position.x || a.position.y != b.position.y ||
        a.tex_coord.x != b.tex_coord.x || a.tex_coord.y != b.tex_coord.y ||
        a.color.r != b.color.r || a.color.g != b.color.g || a.color.b != b.color.b ||
        a.color.a != b.color.a) {
      return false;
    }
  }
  return true;
}

SDL_Rect SdlRenderer::viewportRect() const {
  const Rect viewport = view_.getViewportInPixels();
  const int x = static_cast<int>(std::floor(viewport.origin.x));
  const int y = static_cast<int>(std::floor(viewport.origin.y));
  return SDL_Rect{x, y, static_cast<int>(std::ceil(viewport.getMaxX())) - x,
                  static_cast<int>(std::ceil(viewport.getMaxY())) - y};
}

void SdlRenderer::beginFrame() {
  quads_.clear();
  clips_.clear();
  clips_.push_back(viewportRect());
  const SDL_Rect& whole = clips_.back();
  clippedAway_ = whole.w <= 0 || whole.h <= 0;
  finished_ = false;
}

void SdlRenderer::drawQuad(const Texture* texture, const Vertex (&corners)[4]) {
  if (clippedAway_ || finished_) return;
  // Only textures of this backend can be drawn; anything else (a test double) is skipped.
  auto* sdlTexture = dynamic_cast<const SdlTexture*>(texture);
  if (texture && !sdlTexture) return;
  Quad quad;
  quad.texture = texture;
  quad.native = sdlTexture ? sdlTexture->sdlTexture() : nullptr;
  // Held until the next frame has been compared with this one: a texture freed meanwhile could
  // leave its address to a new one, which would then pass for unchanged.
  if (comparesFrames_ && texture) quad.kept = const_cast<Texture*>(texture);
  for (int i = 0; i < 4; ++i) {
    const Vec2 pixel = view_.designPointToWindow(corners[i].position);
    quad.vertices[i].position = SDL_FPoint{pixel.x, pixel.y};
    quad.vertices[i].color =
        SDL_Color{corners[i].color.r, corners[i].color.g, corners[i].color.b, corners[i].color.a};
    quad.vertices[i].tex_coord = SDL_FPoint{corners[i].texCoord.x, corners[i].texCoord.y};
  }
  quad.clip = clips_.back();
  quads_.push_back(std::move(quad));
}

bool SdlRenderer::isOpaque(const Quad& quad) const {
  if (drawsEverything_) return false;
  for (const SDL_Vertex& v : quad.vertices) {
    if (v.color.a != 255) return false;
  }
  if (!quad.texture) return true;  // a solid fill of full alpha
  if (!quad.native || !quad.texture->isOpaque()) return false;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  if (SDL_GetTextureBlendMode(quad.native, &blend) != 0) return false;
  return blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_NONE;
}

FillQuad SdlRenderer::boundsOf(const Quad& quad) {
  FillQuad fill;
  for (int i = 0; i < 4; ++i)
    fill.corners[i] = Vec2(quad.vertices[i].position.x, quad.vertices[i].position.y);
  fill.clip =
      PixelRect{quad.clip.x, quad.clip.y, quad.clip.x + quad.clip.w, quad.clip.y + quad.clip.h};
  return fill;
}

FillQuad SdlRenderer::fillQuadOf(const Quad& quad) {
  FillQuad fill = boundsOf(quad);
  fill.opaque = isOpaque(quad);
  if (!fill.opaque && !drawsEverything_ && mayHideThroughItsFrame(quad, fill))
    addOpaqueParts(quad, fill);
  return fill;
}

bool SdlRenderer::mayHideThroughItsFrame(const Quad& quad, const FillQuad& fill) const {
  if (!quad.texture || !quad.native) return false;
  for (const SDL_Vertex& v : quad.vertices) {
    if (v.color.a != 255) return false;
  }
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  if (SDL_GetTextureBlendMode(quad.native, &blend) != 0 || blend != SDL_BLENDMODE_BLEND)
    return false;
  const PixelRect reach = touchedPixels(fill);
  return static_cast<double>(reach.area()) >= kLargePicture * windowPixels_;
}

const SdlRenderer::SeeThrough* SdlRenderer::seeThroughOf(const Quad& quad) {
  for (SeeThrough& known : seeThrough_) {
    if (known.native == quad.native && known.texture.get() == quad.texture) {
      known.drawn = true;
      return &known;
    }
  }
  PixelRect texels, visible, middle;
  if (!measureSeeThrough(quad.native, texels, visible, middle)) return nullptr;
  seeThrough_.push_back(
      SeeThrough{const_cast<Texture*>(quad.texture), quad.native, texels, visible, middle, true});
  return &seeThrough_.back();
}

namespace {

// The largest rectangle, shrunk evenly from the see-through bounds, whose texels are all fully
// transparent: the window of a frame (its rounded corners cost the inset).
PixelRect transparentMiddleOf(const std::vector<Uint32>& pixels, int width, int height,
                              const PixelRect& seeThrough) {
  if (seeThrough.isEmpty()) return PixelRect();
  // Counts of visible texels above and left of each corner.
  std::vector<int> counts(static_cast<size_t>(width + 1) * (height + 1), 0);
  const auto at = [&](int x, int y) -> int& {
    return counts[static_cast<size_t>(y) * (width + 1) + x];
  };
  for (int y = 0; y < height; ++y) {
    int row = 0;
    for (int x = 0; x < width; ++x) {
      row += (pixels[static_cast<size_t>(y) * width + x] >> 24) != 0u ? 1 : 0;
      at(x + 1, y + 1) = at(x + 1, y) + row;
    }
  }
  const auto visibleIn = [&](const PixelRect& r) {
    return at(r.right, r.bottom) - at(r.left, r.bottom) - at(r.right, r.top) + at(r.left, r.top);
  };
  const int most =
      std::min(seeThrough.right - seeThrough.left, seeThrough.bottom - seeThrough.top) / 4;
  for (int inset = 0; inset <= most; ++inset) {
    const PixelRect r{seeThrough.left + inset, seeThrough.top + inset, seeThrough.right - inset,
                      seeThrough.bottom - inset};
    if (r.isEmpty()) break;
    if (visibleIn(r) == 0) return r;
  }
  return PixelRect();
}

}  // namespace

bool SdlRenderer::measureSeeThrough(SDL_Texture* texture, PixelRect& texels, PixelRect& visible,
                                    PixelRect& middle) {
  int width = 0, height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
  SDL_Texture* copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, width, height);
  if (!copy) return false;
  std::vector<Uint32> pixels(static_cast<size_t>(width) * height);
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  bool read = SDL_SetRenderTarget(renderer_, copy) == 0;
  if (read) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    read = SDL_RenderCopy(renderer_, texture, nullptr, nullptr) == 0 &&
           SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                width * 4) == 0;
    SDL_SetTextureBlendMode(texture, blend);
  }
  SDL_SetRenderTarget(renderer_, target);
  SDL_DestroyTexture(copy);
  if (!read) return false;
  texels = PixelRect();
  visible = PixelRect();
  for (int y = 0; y < height; ++y) {
    const Uint32* row = pixels.data() + static_cast<size_t>(y) * width;
    int seeThroughFrom = width, seeThroughTo = -1, visibleFrom = width, visibleTo = -1;
    for (int x = 0; x < width; ++x) {
      const Uint32 alpha = row[x] >> 24;
      if (alpha != 255u) {
        seeThroughFrom = std::min(seeThroughFrom, x);
        seeThroughTo = x;
      }
      if (alpha != 0u) {
        visibleFrom = std::min(visibleFrom, x);
        visibleTo = x;
      }
    }
    if (seeThroughTo >= 0)
      texels = texels.bounds(PixelRect{seeThroughFrom, y, seeThroughTo + 1, y + 1});
    if (visibleTo >= 0) visible = visible.bounds(PixelRect{visibleFrom, y, visibleTo + 1, y + 1});
  }
  middle = transparentMiddleOf(pixels, width, height, texels);
  return true;
}

void SdlRenderer::addOpaqueParts(const Quad& quad, FillQuad& fill) {
  const SDL_Vertex* v = quad.vertices;
  // Only a picture drawn upright (mirrored or not): x follows u alone and y follows v alone.
  const auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-3f; };
  if (!same(v[0].position.x, v[3].position.x) || !same(v[1].position.x, v[2].position.x) ||
      !same(v[0].position.y, v[1].position.y) || !same(v[2].position.y, v[3].position.y) ||
      !same(v[0].tex_coord.x, v[3].tex_coord.x) || !same(v[1].tex_coord.x, v[2].tex_coord.x) ||
      !same(v[0].tex_coord.y, v[1].tex_coord.y) || !same(v[2].tex_coord.y, v[3].tex_coord.y)) {
    return;
  }
  const float du = v[2].tex_coord.x - v[0].tex_coord.x, dv = v[2].tex_coord.y - v[0].tex_coord.y;
  if (std::fabs(du) < 1e-6f || std::fabs(dv) < 1e-6f) return;
  const SeeThrough* known = seeThroughOf(quad);
  if (!known) return;
  const PixelRect* hole = &known->texels;
  int width = 0, height = 0;
  SDL_QueryTexture(quad.native, nullptr, nullptr, &width, &height);
  // Texels next to the see-through ones are blended with them by the filter: a texel apart.
  struct Band {
    float u0, v0, u1, v1;  // texels
  };
  Band bands[4];
  int count = 0;
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  if (hole->isEmpty()) {
    bands[count++] = Band{0, 0, w, h};
  } else {
    bands[count++] = Band{0, 0, w, static_cast<float>(hole->top - 1)};
    bands[count++] = Band{0, static_cast<float>(hole->bottom + 1), w, h};
    bands[count++] = Band{0, 0, static_cast<float>(hole->left - 1), h};
    bands[count++] = Band{static_cast<float>(hole->right + 1), 0, w, h};
  }
  const float uMin = std::min(v[0].tex_coord.x, v[2].tex_coord.x) * w;
  const float uMax = std::max(v[0].tex_coord.x, v[2].tex_coord.x) * w;
  const float vMin = std::min(v[0].tex_coord.y, v[2].tex_coord.y) * h;
  const float vMax = std::max(v[0].tex_coord.y, v[2].tex_coord.y) * h;
  const auto xOf = [&](float u) {
    return v[0].position.x + (u / w - v[0].tex_coord.x) / du * (v[2].position.x - v[0].position.x);
  };
  const auto yOf = [&](float t) {
    return v[0].position.y + (t / h - v[0].tex_coord.y) / dv * (v[2].position.y - v[0].position.y);
  };
  for (int i = 0; i < count; ++i) {
    const float u0 = std::max(bands[i].u0, uMin), u1 = std::min(bands[i].u1, uMax);
    const float t0 = std::max(bands[i].v0, vMin), t1 = std::min(bands[i].v1, vMax);
    if (u1 <= u0 || t1 <= t0) continue;
    const float x0 = std::min(xOf(u0), xOf(u1)), x1 = std::max(xOf(u0), xOf(u1));
    const float y0 = std::min(yOf(t0), yOf(t1)), y1 = std::max(yOf(t0), yOf(t1));
    const PixelRect inside{static_cast<int>(std::ceil(x0)), static_cast<int>(std::ceil(y0)),
                           static_cast<int>(std::floor(x1)), static_cast<int>(std::floor(y1))};
    if (!inside.isEmpty()) fill.opaqueParts[fill.opaquePartCount++] = inside;
  }
  // Fully transparent texels draw nothing; those next to visible ones are blended by the filter,
  // so a texel of margin on every side.
  const PixelRect& clear = known->transparentMiddle;
  if (!clear.isEmpty()) {
    const float u0 = std::max(static_cast<float>(clear.left + 1), uMin);
    const float u1 = std::min(static_cast<float>(clear.right - 1), uMax);
    const float t0 = std::max(static_cast<float>(clear.top + 1), vMin);
    const float t1 = std::min(static_cast<float>(clear.bottom - 1), vMax);
    if (u0 < u1 && t0 < t1) {
      const float x0 = std::min(xOf(u0), xOf(u1)), x1 = std::max(xOf(u0), xOf(u1));
      const float y0 = std::min(yOf(t0), yOf(t1)), y1 = std::max(yOf(t0), yOf(t1));
      fill.transparentMiddle =
          PixelRect{static_cast<int>(std::ceil(x0)) + 1, static_cast<int>(std::ceil(y0)) + 1,
                    static_cast<int>(std::floor(x1)) - 1, static_cast<int>(std::floor(y1)) - 1};
    }
  }
  const PixelRect& shown = known->visible;
  if (shown.isEmpty()) {
    fill.hasVisiblePart = true;
    fill.visiblePart = PixelRect();
    return;
  }
  const float u0 = std::max(static_cast<float>(shown.left - 1), uMin);
  const float u1 = std::min(static_cast<float>(shown.right + 1), uMax);
  const float t0 = std::max(static_cast<float>(shown.top - 1), vMin);
  const float t1 = std::min(static_cast<float>(shown.bottom + 1), vMax);
  if (u1 <= u0 || t1 <= t0) {
    fill.hasVisiblePart = true;
    fill.visiblePart = PixelRect();
    return;
  }
  const float x0 = std::min(xOf(u0), xOf(u1)), x1 = std::max(xOf(u0), xOf(u1));
  const float y0 = std::min(yOf(t0), yOf(t1)), y1 = std::max(yOf(t0), yOf(t1));
  fill.hasVisiblePart = true;
  fill.visiblePart =
      PixelRect{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
}

PixelRect SdlRenderer::changedPart(const PixelRect& window) const {
  const size_t before = previous_.size(), now = quads_.size();
  size_t same = 0;
  while (same < before && same < now && previous_[same] == quads_[same])
    ++same;
  size_t sameAtEnd = 0;
  while (sameAtEnd < before - same && sameAtEnd < now - same &&
         previous_[before - 1 - sameAtEnd] == quads_[now - 1 - sameAtEnd]) {
    ++sameAtEnd;
  }
  // What the quads that went and those that came touch; a pixel outside all of them is drawn
  // by the same quads in the same order as before.
  PixelRect changed;
  for (size_t i = same; i < before - sameAtEnd; ++i)
    changed = changed.bounds(touchedPixels(boundsOf(previous_[i])));
  for (size_t i = same; i < now - sameAtEnd; ++i)
    changed = changed.bounds(touchedPixels(fillQuads_[i]));
  if (changed.isEmpty()) return changed;
  // A pixel of margin for filtering at the edges.
  changed = PixelRect{changed.left - 1, changed.top - 1, changed.right + 1, changed.bottom + 1};
  return changed.intersection(window);
}

bool SdlRenderer::keepTarget(int width, int height) {
  if (kept_ && keptWidth_ == width && keptHeight_ == height) return true;
  if (kept_) SDL_DestroyTexture(kept_);
  keptValid_ = false;
  kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                            height);
  if (!kept_) {
    canKeep_ = comparesFrames_ = false;  // not offered here: every frame is drawn whole
    return false;
  }
  SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(kept_, SDL_ScaleModeNearest);
  keptWidth_ = width;
  keptHeight_ = height;
  return true;
}

void SdlRenderer::finishDrawing() {
  if (finished_) return;
  finished_ = true;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const PixelRect window{0, 0, width, height};
  const long long windowPixels = window.area();
  windowPixels_ = static_cast<double>(windowPixels);
  for (SeeThrough& known : seeThrough_)
    known.drawn = false;
  fillQuads_.clear();
  for (const Quad& quad : quads_)
    fillQuads_.push_back(fillQuadOf(quad));
  planFill(fillQuads_, window, plan_);
  drawCalls_ = 0;
  lastFill_ = FrameFill();
  lastFill_.windowPixels = windowPixels;

  bool drawn = false;
  if (comparesFrames_ && width == previousWidth_ && height == previousHeight_ &&
      !previous_.empty()) {
    const PixelRect changed = changedPart(window);
    planFill(fillQuads_, changed, changedPlan_);
    const double copy = static_cast<double>(windowPixels);
    if (retainsFrame_) {
      // The window's surface still holds the last frame: the changed part is all to draw.
      if (changedPlan_.pixels < plan_.pixels) {
        if (!changed.isEmpty()) drawPlanned(changedPlan_);
        lastFill_.pixels = changedPlan_.pixels;
        lastFill_.how = "changed";
        drawn = true;
      }
    } else if (changedPlan_.pixels + copy < plan_.pixels && keepTarget(width, height)) {
      // Worth it only when the changed part and the copy cost less than the whole frame.
      SDL_SetRenderTarget(renderer_, kept_);
      if (keptValid_) {
        if (!changed.isEmpty()) drawPlanned(changedPlan_);
        lastFill_.pixels = changedPlan_.pixels + copy;
        lastFill_.how = "changed";
      } else {
        drawPlanned(plan_);
        lastFill_.pixels = plan_.pixels + copy;
        lastFill_.how = "kept";
      }
      SDL_SetRenderTarget(renderer_, nullptr);
      SDL_RenderSetClipRect(renderer_, nullptr);
      SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
      ++drawCalls_;
      keptValid_ = true;
      drawn = true;
    }
  }
  if (!drawn) {
    drawPlanned(plan_);
    lastFill_.pixels = plan_.pixels;
    keptValid_ = false;
  }
  lastFill_.drawCalls = drawCalls_;

  if (comparesFrames_) {
    previous_.swap(quads_);
    previousWidth_ = width;
    previousHeight_ = height;
  }
  quads_.clear();
  // A picture not drawn this frame is let go; measured again if it comes back.
  seeThrough_.erase(std::remove_if(seeThrough_.begin(), seeThrough_.end(),
                                   [](const SeeThrough& known) { return !known.drawn; }),
                    seeThrough_.end());
  if (fillLog_) logFill();
}

void SdlRenderer::drawPlanned(const FillPlan& plan) {
  if (!plan.clear.isEmpty()) {
    setClip(plan.clear);
    const SDL_Rect rect{plan.clear.left, plan.clear.top, plan.clear.right - plan.clear.left,
                        plan.clear.bottom - plan.clear.top};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &rect);
    ++drawCalls_;
  }
  // Solid quads (colour layers) are drawn with the renderer's own blend mode: a fade blends
  // over the scene instead of replacing it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (size_t i = 0; i < plan.steps.size(); ++i) {
    const FillStep& step = plan.steps[i];
    for (int piece = 0; piece < step.scissorCount; ++piece)
      drawOne(quads_[i], fillQuads_[i].opaque, step.scissors[piece]);
  }
}

void SdlRenderer::setClip(const PixelRect& rect) {
  const SDL_Rect clip{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::drawOne(const Quad& quad, bool opaque, const PixelRect& scissor) {
  setClip(scissor);
  SDL_Vertex vertices[4];
  std::copy(std::begin(quad.vertices), std::end(quad.vertices), vertices);
  if (software_) {
    drawInSoftware(quad.native, vertices);
    drawCalls_ += 2;
    return;
  }
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  if (!opaque) {
    SDL_RenderGeometry(renderer_, quad.native, vertices, 4, indices, 6);
    ++drawCalls_;
    return;
  }
  // Nothing shows through an opaque quad, so blending would only read back what it covers
  // (the larger part of a software GL driver's work): it is written straight.
  if (quad.native) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(quad.native, &blend);
    SDL_SetTextureBlendMode(quad.native, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, quad.native, vertices, 4, indices, 6);
    SDL_SetTextureBlendMode(quad.native, blend);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  ++drawCalls_;
}

void SdlRenderer::endFrame() {
  finishDrawing();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlRenderer::logFill() {
  std::fprintf(fillLog_, "%ld %.0f %lld %d %s\n", ++frameNumber_, lastFill_.pixels,
               lastFill_.windowPixels, lastFill_.drawCalls, lastFill_.how);
  std::fflush(fillLog_);
}

void SdlRenderer::drawInSoftware(SDL_Texture* texture, SDL_Vertex (&vertices)[4]) {
  SDL_Texture* copy = texture ? resampledToShownSize(texture, vertices) : nullptr;
  SDL_Texture* drawn = copy ? copy : texture;
  if (!texture && !allOpaque(vertices) && whitePixel_) {
    for (SDL_Vertex& v : vertices)
      v.tex_coord = SDL_FPoint{0, 0};
    drawn = whitePixel_;
  }
  // SDL's software renderer turns a two-triangle quad into a plain rectangle copy and then
  // loses a rotated or mirrored mapping; one triangle at a time keeps it exact.
  static const int first[3] = {0, 1, 2};
  static const int second[3] = {0, 2, 3};
  SDL_RenderGeometry(renderer_, drawn, vertices, 4, first, 3);
  SDL_RenderGeometry(renderer_, drawn, vertices, 4, second, 3);
  if (copy) SDL_DestroyTexture(copy);  // SDL draws what is queued with it first
}

SDL_Texture* SdlRenderer::resampledToShownSize(SDL_Texture* texture, SDL_Vertex (&vertices)[4]) {
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(texture, &mode) != 0 || mode == SDL_ScaleModeNearest) {
    return nullptr;
  }
  Uint32 format = 0;
  int width = 0, height = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, &width, &height) != 0) return nullptr;
  float alongU = 1.0f, alongV = 1.0f;
  if (!pixelsPerTexel(vertices, static_cast<float>(width), static_cast<float>(height), &alongU,
                      &alongV)) {
    return nullptr;
  }
  if (std::fabs(alongU - 1.0f) < kOwnSize && std::fabs(alongV - 1.0f) < kOwnSize) return nullptr;

  // The texels the quad shows (float noise in the coordinates must not add a column).
  float minU = 1.0f, maxU = 0.0f, minV = 1.0f, maxV = 0.0f;
  for (const SDL_Vertex& v : vertices) {
    minU = std::min(minU, v.tex_coord.x);
    maxU = std::max(maxU, v.tex_coord.x);
    minV = std::min(minV, v.tex_coord.y);
    maxV = std::max(maxV, v.tex_coord.y);
  }
  const int left = std::clamp(static_cast<int>(std::floor(minU * width + 0.01f)), 0, width);
  const int right = std::clamp(static_cast<int>(std::ceil(maxU * width - 0.01f)), 0, width);
  const int top = std::clamp(static_cast<int>(std::floor(minV * height + 0.01f)), 0, height);
  const int bottom = std::clamp(static_cast<int>(std::ceil(maxV * height - 0.01f)), 0, height);
  if (right <= left || bottom <= top) return nullptr;
  const SDL_Rect shown{left, top, right - left, bottom - top};
  const int copyWidth =
      std::clamp(static_cast<int>(std::lround(shown.w * alongU)), 1, kLargestCopy);
  const int copyHeight =
      std::clamp(static_cast<int>(std::lround(shown.h * alongV)), 1, kLargestCopy);

  SDL_Texture* copy =
      SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, copyWidth, copyHeight);
  if (!copy) return nullptr;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &blend);
  // Copied as it is, alpha and all (the copy is blended when it is drawn). A scaled copy is
  // where the software renderer honours the texture's linear scale mode.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  bool copied = SDL_SetRenderTarget(renderer_, copy) == 0;
  copied = copied && SDL_RenderCopy(renderer_, texture, &shown, nullptr) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetTextureBlendMode(texture, blend);
  if (!copied) {
    SDL_DestroyTexture(copy);
    return nullptr;
  }
  SDL_SetTextureBlendMode(copy, blend);
  for (SDL_Vertex& v : vertices) {
    v.tex_coord.x = (v.tex_coord.x * width - shown.x) / shown.w;
    v.tex_coord.y = (v.tex_coord.y * height - shown.y) / shown.h;
  }
  return copy;
}

void SdlRenderer::pushClipRect(const Rect& rect) {
  const Vec2 topLeft = view_.designPointToWindow(Vec2(rect.getMinX(), rect.getMaxY()));
  const Vec2 bottomRight = view_.designPointToWindow(Vec2(rect.getMaxX(), rect.getMinY()));
  SDL_Rect wanted{static_cast<int>(std::lround(topLeft.x)),
                  static_cast<int>(std::lround(topLeft.y)),
                  static_cast<int>(std::lround(bottomRight.x - topLeft.x)),
                  static_cast<int>(std::lround(bottomRight.y - topLeft.y))};
  SDL_Rect clipped{0, 0, 0, 0};
  if (!clips_.empty() && !SDL_IntersectRect(&clips_.back(), &wanted, &clipped)) {
    clipped = SDL_Rect{0, 0, 0, 0};  // nothing of it is on screen
  }
  clips_.push_back(clips_.empty() ? wanted : clipped);
  noteClip();
}

void SdlRenderer::popClip() {
  if (clips_.size() > 1) clips_.pop_back();
  noteClip();
}

void SdlRenderer::noteClip() {
  const SDL_Rect& clip = clips_.back();
  clippedAway_ = clip.w <= 0 || clip.h <= 0;
}

}  // namespace engine
