#pragma once
// A texture that lives in an SDL renderer. Made from a decoded picture or from a text image;
// destroyed with the last reference to it.

#include <SDL.h>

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

  SdlTexture() = default;
  ~SdlTexture() override;
  bool init(SDL_Texture* texture, int width, int height, const std::string& name);

  SDL_Texture* sdlTexture() const { return texture_; }

 private:
  SDL_Texture* texture_ = nullptr;
};

}  // namespace engine
