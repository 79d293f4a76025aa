#pragma once
// Pictures for the texture cache, as textures of one SDL renderer. File names are turned into
// paths by the resolver (the resource search paths). A PNG is read as far as its header (its
// size, and whether its format can hold transparency) and decoded when first drawn; any other
// format SDL_image reads is decoded at once.

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/core/TextureCache.h"

namespace engine {

struct PngFacts {
  int width = 0;
  int height = 0;
  // Grey or RGB without a transparency chunk before the image data: every pixel is opaque.
  bool opaqueByFormat = false;
};

// The facts of a PNG file's header; false when the file is not a PNG with a well-formed
// header (or cannot be read).
bool readPngFacts(const std::string& path, PngFacts& facts);

class SdlImageLoader : public ImageLoader {
 public:
  using PathResolver = std::function<std::string(const std::string& fileName)>;  // "" = missing

  SdlImageLoader(SDL_Renderer* renderer, PathResolver resolver)
      : renderer_(renderer), resolver_(std::move(resolver)) {}

  Texture* load(const std::string& fileName) override;

 private:
  Texture* decodeNow(const std::string& path, const std::string& fileName);

  SDL_Renderer* renderer_;
  PathResolver resolver_;
};

}  // namespace engine
