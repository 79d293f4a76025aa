#pragma once
// Named sprite frames: the frames of loaded atlases, and whole pictures registered under a
// name of their own. Atlas files are read by the platform layer, which registers the frames.
//
// Frames hold their textures, so the cache takes part in freeing pictures: at a scene change
// it lets go of the atlases and picture frames that nothing outside it holds (an atlas as a
// whole, since its frames share one texture), and then the texture cache can free their
// textures. It remembers where each of those came from: asked for by name again, a frame is
// made again from its atlas or picture, and the name never reads as missing.

#include <map>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
 public:
  static SpriteFrameCache& instance();

  // A frame made elsewhere: kept until removed, since the cache could not make it again.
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
  // Registered now, or made again when asked for.
  bool hasSpriteFrame(const std::string& name) const {
    return frames_.count(name) > 0 || origins_.count(name) > 0;
  }
  void removeSpriteFrameByName(const std::string& name);
  // Lets go of every atlas none of whose frames is held outside the cache, and of every
  // picture frame nothing else holds; returns how many frames it let go of.
  int removeUnusedSpriteFrames();
  void removeAll();
  // Frames registered now (not counting those it would make again when asked for).
  int frameCount() const { return static_cast<int>(frames_.size()); }

 private:
  // How a frame was made, so that it can be made again: from an atlas file, or from a
  // rectangle of a picture file.
  struct Origin {
    std::string atlas;
    std::string picture;
    Rect rect;
  };

  bool remake(const Origin& origin, const std::string& name);
  bool isHeldElsewhere(const std::string& name) const;

  std::map<std::string, RefPtr<SpriteFrame>> frames_;
  std::map<std::string, Origin> origins_;  // frames the cache can make again, by name
  std::map<std::string, bool> reportedMissing_;
};

}  // namespace engine
