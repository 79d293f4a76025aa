#include "engine/backend/sdl/SdlImageLoader.h"

#include <SDL_image.h>

#include "engine/backend/sdl/SdlTexture.h"
#include "engine/base/Log.h"

namespace engine {

Texture* SdlImageLoader::load(const std::string& fileName) {
  const std::string path = resolver_ ? resolver_(fileName) : fileName;
  if (path.empty()) return nullptr;
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) {
    ENGINE_LOGW("SdlImageLoader", "cannot decode %s: %s", path.c_str(), IMG_GetError());
    return nullptr;
  }
  Texture* texture = SdlTexture::createFromSurface(renderer_, surface, fileName);
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace engine
