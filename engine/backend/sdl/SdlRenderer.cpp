#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlTexture.h"

namespace engine {
namespace {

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
  SDL_Texture* drawn = texture;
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
