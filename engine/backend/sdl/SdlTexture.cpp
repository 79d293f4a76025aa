#include "engine/backend/sdl/SdlTexture.h"

#include <SDL_image.h>

#include <cstddef>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "SdlTexture";

// Pictures blend over what is under them and are filtered linearly when drawn larger or
// smaller than they are (the blast swells a picture twenty times). Set on each texture: SDL
// reads its scale-quality hint only when a texture is made, and an SDL_RENDER_SCALE_QUALITY
// in the environment outranks the hint the backend sets.
void prepareForDrawing(SDL_Texture* texture) {
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

bool everyPixelOpaque(const unsigned char* rgba, int width, int height, int pitch) {
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = rgba + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < width; ++x)
      if (row[x * 4 + 3] != 255) return false;
  }
  return true;
}

bool surfaceIsOpaque(SDL_Surface* surface) {
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) {
    // No alpha channel, but a colour key still makes holes.
    return SDL_HasColorKey(surface) == SDL_FALSE;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool opaque = false;
  if (SDL_LockSurface(rgba) == 0) {
    opaque = everyPixelOpaque(static_cast<const unsigned char*>(rgba->pixels), rgba->w, rgba->h,
                              rgba->pitch);
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return opaque;
}

// What a picture that cannot be decoded any more draws: nothing, rather than the untextured
// white quad a missing texture would give.
SDL_Texture* transparentPixel(SDL_Renderer* renderer) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
  if (!texture) return nullptr;
  const unsigned char clear[4] = {0, 0, 0, 0};
  SDL_UpdateTexture(texture, nullptr, clear, 4);
  return texture;
}

}  // namespace

SdlTexture* SdlTexture::createFromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                          const std::string& name) {
  if (!renderer || !surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) {
    ENGINE_LOGW(kTag, "cannot make a texture of %s: %s", name.c_str(), SDL_GetError());
    return nullptr;
  }
  prepareForDrawing(texture);
  SdlTexture* result = makeAutoreleased<SdlTexture>(texture, surface->w, surface->h, name);
  if (!result) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  result->setOpaque(surfaceIsOpaque(surface));
  return result;
}

SdlTexture* SdlTexture::createFromRgba(SDL_Renderer* renderer, int width, int height,
                                       const unsigned char* pixels, const std::string& name) {
  if (!renderer || width <= 0 || height <= 0 || !pixels) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    ENGINE_LOGW(kTag, "cannot make a %dx%d texture: %s", width, height, SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
  prepareForDrawing(texture);
  SdlTexture* result = makeAutoreleased<SdlTexture>(texture, width, height, name);
  if (!result) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  result->setOpaque(everyPixelOpaque(pixels, width, height, width * 4));
  return result;
}

SdlTexture* SdlTexture::createDeferred(SDL_Renderer* renderer, int width, int height,
                                       const std::string& path, bool opaqueByFormat,
                                       const std::string& name) {
  return makeAutoreleased<SdlTexture>(renderer, width, height, path, opaqueByFormat, name);
}

SdlTexture::~SdlTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

bool SdlTexture::init(SDL_Texture* texture, int width, int height, const std::string& name) {
  if (!texture || !Texture::init(width, height, name)) return false;
  texture_ = texture;
  return true;
}

bool SdlTexture::init(SDL_Renderer* renderer, int width, int height, const std::string& path,
                      bool opaqueByFormat, const std::string& name) {
  if (!renderer || path.empty() || width <= 0 || height <= 0) return false;
  if (!Texture::init(width, height, name)) return false;
  renderer_ = renderer;
  path_ = path;
  setOpaque(opaqueByFormat);
  return true;
}

SDL_Texture* SdlTexture::sdlTexture() const {
  // Decoding fills in what the texture always stood for, so a const draw may do it.
  if (!texture_ && renderer_) const_cast<SdlTexture*>(this)->decode();
  return texture_;
}

size_t SdlTexture::pixelBytes() const {
  return texture_ ? static_cast<size_t>(getPixelsWide()) * getPixelsHigh() * 4 : 0;
}

void SdlTexture::decode() {
  SDL_Renderer* renderer = renderer_;
  renderer_ = nullptr;  // one attempt only: a failure is logged once, not every frame
  SDL_Surface* surface = IMG_Load(path_.c_str());
  if (!surface) {
    ENGINE_LOGW(kTag, "cannot decode %s: %s", path_.c_str(), IMG_GetError());
    setOpaque(false);
    adopt(transparentPixel(renderer));
    return;
  }
  if (surface->w != getPixelsWide() || surface->h != getPixelsHigh()) {
    // Drawn stretched to the size it was laid out with.
    ENGINE_LOGW(kTag, "%s is %dx%d, its header said %dx%d", path_.c_str(), surface->w, surface->h,
                getPixelsWide(), getPixelsHigh());
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) {
    ENGINE_LOGW(kTag, "cannot make a texture of %s: %s", getName().c_str(), SDL_GetError());
    setOpaque(false);
    SDL_FreeSurface(surface);
    adopt(transparentPixel(renderer));
    return;
  }
  setOpaque(surfaceIsOpaque(surface));
  SDL_FreeSurface(surface);
  adopt(texture);
}

bool SdlTexture::adopt(SDL_Texture* texture) {
  if (!texture) return false;
  prepareForDrawing(texture);
  texture_ = texture;
  path_.clear();
  path_.shrink_to_fit();
  return true;
}

}  // namespace engine
