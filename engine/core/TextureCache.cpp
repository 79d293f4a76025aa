/*
 * Maps file names to textures and keeps a separate set of names whose load failed. addImage()
 * consults both before asking the loader, so a failed name is not tried again until removeAll() or
 * setLoader() clears the set, or addTexture() supplies the picture.
 */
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
  if (found != textures_.end()) return found->second.texture.get();
  if (missing_.count(fileName)) return nullptr;

  Texture* texture = loader_ ? loader_->load(fileName) : nullptr;
  if (!texture) {
    missing_.insert(fileName);
    ENGINE_LOGW("TextureCache", "missing picture: %s", fileName.c_str());
    Trace::emit("missing", {{"file", Value(fileName)}});
    return nullptr;
  }
  // Marked as loaded, which is what lets removeUnusedTextures() free it later.
  textures_[fileName] = Entry{texture, true};
  return texture;
}

void TextureCache::addTexture(const std::string& fileName, Texture* texture) {
  if (!texture) return;
  textures_[fileName] = Entry{texture, false};
  // Without this, wasReportedMissing() would still be true for a name that now has a picture.
  missing_.erase(fileName);
}

int TextureCache::removeUnusedTextures() {
  int freed = 0;
  for (auto it = textures_.begin(); it != textures_.end();) {
    const Entry& entry = it->second;
    // A count of 1 is the cache's own RefPtr.
    if (entry.loaded && entry.texture->referenceCount() == 1) {
      // erase() returns the following entry, so the sweep continues without using the removed
      // iterator.
      it = textures_.erase(it);
      ++freed;
    } else {
      ++it;
    }
  }
  ENGINE_LOGD("TextureCache", "%d pictures freed, %d kept (%zu KiB decoded)", freed, textureCount(),
              pixelBytes() / 1024);
  return freed;
}

void TextureCache::removeAll() {
  textures_.clear();
  missing_.clear();
}

size_t TextureCache::pixelBytes() const {
  size_t total = 0;
  for (const auto& [name, entry] : textures_)
    total += entry.texture->pixelBytes();
  return total;
}

}  // namespace engine
