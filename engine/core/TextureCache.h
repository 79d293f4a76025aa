#pragma once
// Pictures by file name, loaded once. The loader (the backend) finds the file through the
// resource search paths and decodes it; the cache remembers both hits and misses, so a
// missing picture is reported once: one log line and one "missing" trace event.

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
  void addTexture(const std::string& fileName, Texture* texture);
  void removeAll();
  bool wasReportedMissing(const std::string& fileName) const {
    return missing_.count(fileName) > 0;
  }

 private:
  std::unique_ptr<ImageLoader> loader_;
  std::map<std::string, RefPtr<Texture>> textures_;
  std::set<std::string> missing_;
};

}  // namespace engine
