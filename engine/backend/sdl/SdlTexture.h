#pragma once
// A texture that lives in an SDL renderer. Made from a decoded picture or from a text image;
// destroyed with the last reference to it.
//
// A picture file can also be made known by its size alone (read from its header) and decoded
// only when it is first drawn: layout needs the size at once, the pixels only later, and a
// picture that is never drawn (a headless run) never costs its decoded size. Until then the
// texture is not known to be opaque unless the header already says so.

#include <SDL.h>

#include <cstddef>
#include <string>

#include "engine/core/Texture.h"

namespace engine {

class SdlTexture : public Texture {
 public:
  // Copies the surface's pixels into a texture of the renderer; nullptr on failure.
  static SdlTexture* createFromSurface(SDL_Renderer* renderer, SDL_Surface* surface,
                                       const std::string& name);
  // Straight-alpha RGBA bytes, rows top to bottom.
  static SdlTexture* createFromRgba(SDL_Renderer* renderer, int width, int height,
                                    const unsigned char* pixels, const std::string& name);
  // A picture file of the given size whose pixels are read from `path` at the first draw.
  // `opaqueByFormat`: the file's format has no transparency at all.
  static SdlTexture* createDeferred(SDL_Renderer* renderer, int width, int height,
                                    const std::string& path, bool opaqueByFormat,
                                    const std::string& name);

  SdlTexture() = default;
  ~SdlTexture() override;
  bool init(SDL_Texture* texture, int width, int height, const std::string& name);
  bool init(SDL_Renderer* renderer, int width, int height, const std::string& path,
            bool opaqueByFormat, const std::string& name);

  // The renderer's texture, decoding a deferred picture first. A picture that can no longer
  // be decoded (changed or damaged since its header was read) draws as fully transparent.
  SDL_Texture* sdlTexture() const;
  // Whether the pixels are in the renderer (false for a deferred picture not drawn yet).
  bool hasPixels() const { return texture_ != nullptr; }
  size_t pixelBytes() const override;

 private:
  void decode();
  bool adopt(SDL_Texture* texture);

  SDL_Texture* texture_ = nullptr;
  // Only for a deferred picture, until it is decoded.
  SDL_Renderer* renderer_ = nullptr;
  std::string path_;
};

}  // namespace engine
