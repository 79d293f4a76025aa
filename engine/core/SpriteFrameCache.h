#pragma once
// Named sprite frames: the frames of loaded atlases, and whole pictures registered under a
// name of their own. Atlas files are read by the platform layer, which registers the frames.

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Loads a frame atlas (see SpriteAtlas.h) found through the resource search paths, with
  // the picture its metadata names; returns how many frames it registered (0 on failure,
  // logged).
  int addSpriteFramesWithFile(const std::string& plistName);
  // Registers a rectangle (design units) of a picture file as a frame of its own name.
  bool addSpriteFrameFromPicture(const std::string& fileName, const Rect& rect,
                                 const std::string& name);
  // nullptr when there is no frame of that name (logged once per name).
  SpriteFrame* getSpriteFrameByName(const std::string& name);
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }
  void removeSpriteFrameByName(const std::string& name);
  void removeAll();

 private:
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
  std::map<std::string, bool> reportedMissing_;
};

}  // namespace engine
