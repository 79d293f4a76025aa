#include "engine/core/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace engine {

TextureCache& TextureCache::instance() {
  static TextureCache* cache = new TextureCache();  // lives to the end of the process
  return *cache;
}

void TextureCache::setLoader(std::unique_ptr<ImageLoader> loader) {
  loader_ = std::move(loader);
  removeAll();
}

Texture* TextureCache::addImage(const std::string& fileName) {
  auto found = textures_.find(fileName);
  if (found != textures_.end()) return found->second.get();
  if (missing_.count(fileName)) return nullptr;

  Texture* texture = loader_ ? loader_->load(fileName) : nullptr;
  if (!texture) {
    missing_.insert(fileName);
    ENGINE_LOGW("TextureCache", "missing picture: %s", fileName.c_str());
    Trace::emit("missing", {{"file", Value(fileName)}});
    return nullptr;
  }
  textures_[fileName] = texture;
  return texture;
}

void TextureCache::addTexture(const std::string& fileName, Texture* texture) {
  if (!texture) return;
  textures_[fileName] = texture;
  missing_.erase(fileName);
}

void TextureCache::removeAll() {
  textures_.clear();
  missing_.clear();
}

}  // namespace engine
