#include "engine/core/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/Display.h"
#include "engine/core/SpriteAtlas.h"
#include "engine/core/TextureCache.h"
#include "engine/platform/files/FileUtils.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache* cache = new SpriteFrameCache();  // lives to the end of the process
  return *cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  frames_[name] = frame;
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
  const Value atlas = FileUtils::getInstance()->readDictFromPlist(plistName);
  const std::string pictureName = atlasTextureFileName(atlas);
  if (pictureName.empty()) {
    ENGINE_LOGW("SpriteFrameCache", "%s names no picture; no frames loaded", plistName.c_str());
    return 0;
  }
  Texture* texture = TextureCache::instance().addImage(pictureName);
  if (!texture) return 0;  // reported by the texture cache
  return addAtlasFrames(atlas, texture, *this);
}

bool SpriteFrameCache::addSpriteFrameFromPicture(const std::string& fileName, const Rect& rect,
                                                 const std::string& name) {
  Texture* texture = TextureCache::instance().addImage(fileName);
  if (!texture) return false;
  const float scale = Display::contentScale();
  const Rect pixels(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                    rect.size.height * scale);
  SpriteFrame* frame = SpriteFrame::create(texture, pixels, false, Vec2(), pixels.size);
  if (!frame) return false;
  addSpriteFrame(frame, name);
  return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
  auto found = frames_.find(name);
  if (found != frames_.end()) return found->second.get();
  if (!reportedMissing_[name]) {
    reportedMissing_[name] = true;
    ENGINE_LOGW("SpriteFrameCache", "missing sprite frame: %s", name.c_str());
    Trace::emit("missing", {{"file", Value(name)}});
  }
  return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  frames_.erase(name);
}

void SpriteFrameCache::removeAll() {
  frames_.clear();
  reportedMissing_.clear();
}

}  // namespace engine
