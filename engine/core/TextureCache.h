#pragma once
// Pictures by file name. The loader (the backend) finds the file through the resource search
// paths and makes its texture (a backend may decode the pixels only when the texture is first
// drawn); the cache remembers both hits and misses, so a missing picture is reported once:
// one log line and one "missing" trace event, and it stays reported.
//
// The cache frees what nobody else holds when asked to (at a scene change, after the scene
// that left is gone): textures are reference counted, so one a node, a sprite frame or an
// animation still holds is never freed under it, and a picture freed and asked for again
// is simply loaded again.

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Texture.h"

namespace engine {

class ImageLoader {
 public:
  virtual ~ImageLoader() = default;
  // nullptr when the file is missing or cannot be decoded.
  virtual Texture* load(const std::string& fileName) = 0;
};

class TextureCache {
 public:
  static TextureCache& instance();

  void setLoader(std::unique_ptr<ImageLoader> loader);
  ImageLoader* getLoader() const { return loader_.get(); }

  // The texture, or nullptr when the picture is missing.
  Texture* addImage(const std::string& fileName);
  // A texture made elsewhere, under a picture's name. It is kept until removeAll, since no
  // loader could make it again.
  void addTexture(const std::string& fileName, Texture* texture);
  // Frees the loaded textures that only the cache still holds; returns how many. Frames of
  // the sprite frame cache hold their textures, so that cache sweeps first.
  int removeUnusedTextures();
  void removeAll();
  bool wasReportedMissing(const std::string& fileName) const {
    return missing_.count(fileName) > 0;
  }
  bool isCached(const std::string& fileName) const { return textures_.count(fileName) > 0; }

  // What the cache holds now: textures, and the bytes of their decoded pixels.
  int textureCount() const { return static_cast<int>(textures_.size()); }
  size_t pixelBytes() const;

 private:
  struct Entry {
    RefPtr<Texture> texture;
    bool loaded = false;  // made by the loader, which can make it again
  };

  std::unique_ptr<ImageLoader> loader_;
  std::map<std::string, Entry> textures_;
  std::set<std::string> missing_;
};

}  // namespace engine
