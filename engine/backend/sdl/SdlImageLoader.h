#pragma once
// Decodes pictures (PNG) with SDL_image into textures of one SDL renderer. File names are
// turned into paths by the resolver (the resource search paths).

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/core/TextureCache.h"

namespace engine {

class SdlImageLoader : public ImageLoader {
 public:
  using PathResolver = std::function<std::string(const std::string& fileName)>;  // "" = missing

  SdlImageLoader(SDL_Renderer* renderer, PathResolver resolver)
      : renderer_(renderer), resolver_(std::move(resolver)) {}

  Texture* load(const std::string& fileName) override;

 private:
  SDL_Renderer* renderer_;
  PathResolver resolver_;
};

}  // namespace engine
