/*
 * Keeps named frames together with a record of how to make them again. Loading an atlas or a
 * picture fills both maps, while a frame handed in ready-made gets no origin.
 * removeUnusedSpriteFrames() drops frames but leaves their origins, and getSpriteFrameByName()
 * uses an origin to reload a dropped frame. Explicit removal clears both, so the name is then
 * unknown.
 */
#include "engine/core/SpriteFrameCache.h"

#include <set>
#include <vector>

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
  // An origin left from an earlier load would let this frame be dropped as unused and remade from
  // the old source.
  origins_.erase(name);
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
  // Frames are gathered in a temporary cache first, which shows exactly which names this atlas
  // supplied, so each can be given its origin. addSpriteFrame() on this cache would erase origins
  // instead.
  SpriteFrameCache added;
  const int count = addAtlasFrames(atlas, texture, added);
  for (auto& [name, frame] : added.frames_) {
    frames_[name] = frame;
    origins_[name] = Origin{plistName, "", Rect()};
  }
  return count;
}

bool SpriteFrameCache::addSpriteFrameFromPicture(const std::string& fileName, const Rect& rect,
                                                 const std::string& name) {
  Texture* texture = TextureCache::instance().addImage(fileName);
  if (!texture) return false;
  const float scale = Display::contentScale();
  // At scale 2 a width of 30 design units becomes 60 pixels. The origin keeps the unscaled
  // rectangle, because remake() passes it through here again.
  const Rect pixels(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                    rect.size.height * scale);
  SpriteFrame* frame = SpriteFrame::create(texture, pixels, false, Vec2(), pixels.size);
  if (!frame) return false;
  frames_[name] = frame;
  origins_[name] = Origin{"", fileName, rect};
  return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
  auto found = frames_.find(name);
  if (found != frames_.end()) return found->second.get();
  auto origin = origins_.find(name);
  if (origin != origins_.end()) {
    const Origin how = origin->second;  // remaking rewrites the entry
    if (remake(how, name)) {
      // A remade atlas reports success if it yields any frame, which need not include this name,
      // so look again.
      found = frames_.find(name);
      if (found != frames_.end()) return found->second.get();
    }
  }
  // Indexing adds a false entry for a new name, so the first miss is reported and later ones are
  // silent until removeAll().
  if (!reportedMissing_[name]) {
    reportedMissing_[name] = true;
    ENGINE_LOGW("SpriteFrameCache", "missing sprite frame: %s", name.c_str());
    Trace::emit("missing", {{"file", Value(name)}});
  }
  return nullptr;
}

bool SpriteFrameCache::remake(const Origin& origin, const std::string& name) {
  // Reloading for one name brings back the whole atlas and replaces any of its frames still
  // registered.
  if (!origin.atlas.empty()) return addSpriteFramesWithFile(origin.atlas) > 0;
  return addSpriteFrameFromPicture(origin.picture, origin.rect, name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  frames_.erase(name);
  origins_.erase(name);
}

bool SpriteFrameCache::isHeldElsewhere(const std::string& name) const {
  auto found = frames_.find(name);
  // The map's own reference is the 1; anything above it is another holder, including an
  // autorelease pool that has not drained yet.
  return found != frames_.end() && found->second->referenceCount() > 1;
}

int SpriteFrameCache::removeUnusedSpriteFrames() {
  // An atlas stays whole while any frame of it is in use: its texture stays anyway.
  std::set<std::string> atlasesInUse;
  // The first pass must finish before anything is judged: if an atlas has frames a and b and only
  // b is held, a must stay too.
  for (const auto& [name, frame] : frames_) {
    auto origin = origins_.find(name);
    if (origin != origins_.end() && !origin->second.atlas.empty() && frame->referenceCount() > 1)
      atlasesInUse.insert(origin->second.atlas);
  }
  std::vector<std::string> unused;
  for (const auto& [name, frame] : frames_) {
    auto origin = origins_.find(name);
    if (origin == origins_.end()) continue;  // made elsewhere: it stays
    // A picture frame is judged by its own count, an atlas frame by its whole atlas.
    const bool free = origin->second.atlas.empty() ? !isHeldElsewhere(name)
                                                   : !atlasesInUse.count(origin->second.atlas);
    if (free) unused.push_back(name);
  }
  // Erasing waits until the walk is over, since removing the current entry would invalidate the
  // loop's iterator.
  for (const std::string& name : unused)
    frames_.erase(name);  // the origin stays, to make it again
  return static_cast<int>(unused.size());
}

void SpriteFrameCache::removeAll() {
  frames_.clear();
  origins_.clear();
  reportedMissing_.clear();
}

}  // namespace engine
