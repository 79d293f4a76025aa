#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlTexture.h"

namespace engine {
namespace {

// A picture shown within 2 % of its own size is drawn as it is: the art is made at the size
// it is shown at, and resampling it would only blur it.
constexpr float kOwnSize = 0.02f;
// The largest resampled copy, per side (the screen is 640 x 1136): a picture blown up further
// is smoothed up to this size and drawn from there.
constexpr int kLargestCopy = 2048;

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
}

SdlRenderer::~SdlRenderer() {
  if (whitePixel_) SDL_DestroyTexture(whitePixel_);
}

SDL_Rect SdlRenderer::viewportRect() const {
  const Rect viewport = view_.getViewportInPixels();
  const int x = static_cast<int>(std::floor(viewport.origin.x));
  const int y = static_cast<int>(std::floor(viewport.origin.y));
  return SDL_Rect{x, y, static_cast<int>(std::ceil(viewport.getMaxX())) - x,
                  static_cast<int>(std::ceil(viewport.getMaxY())) - y};
}

void SdlRenderer::beginFrame() {
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Solid quads (colour layers) are drawn with the renderer's own blend mode, which SDL starts
  // at none: a fade would replace the scene instead of darkening it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  clips_.push_back(viewportRect());
  applyClip();
}

void SdlRenderer::endFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlRenderer::drawQuad(const Texture* texture, const Vertex (&corners)[4]) {
  if (clippedAway_) return;
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 pixel = view_.designPointToWindow(corners[i].position);
    vertices[i].position = SDL_FPoint{pixel.x, pixel.y};
    vertices[i].color =
        SDL_Color{corners[i].color.r, corners[i].color.g, corners[i].color.b, corners[i].color.a};
    vertices[i].tex_coord = SDL_FPoint{corners[i].texCoord.x, corners[i].texCoord.y};
  }
  // Only textures of this backend can be drawn; anything else (a test double) is skipped.
  auto* sdlTexture = dynamic_cast<const SdlTexture*>(texture);
  if (texture && !sdlTexture) return;
  SDL_Texture* native = sdlTexture ? sdlTexture->sdlTexture() : nullptr;
  if (software_) {
    drawInSoftware(native, vertices);
    return;
  }
  static const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, native, vertices, 4, indices, 6);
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
  applyClip();
}

void SdlRenderer::popClip() {
  if (clips_.size() > 1) clips_.pop_back();
  applyClip();
}

void SdlRenderer::applyClip() {
  const SDL_Rect& clip = clips_.back();
  // SDL reads an empty clip as "no clip at all", so an empty one is handled by drawing nothing.
  clippedAway_ = clip.w <= 0 || clip.h <= 0;
  if (!clippedAway_) SDL_RenderSetClipRect(renderer_, &clip);
}

}  // namespace engine
