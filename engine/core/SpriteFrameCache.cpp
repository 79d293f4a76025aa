#include "engine/core/SpriteFrameCache.h"

#include "engine/core/Trace.h"
#include "engine/platform/Log.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance() {
  static SpriteFrameCache* cache = new SpriteFrameCache();  // lives to the end of the process
  return *cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  frames_[name] = frame;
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
