/*
 * Turns a parsed atlas property list into sprite frames. addAtlasFrames() walks the frame entries,
 * reads their brace-style texts through the two parsers, and registers the good ones in the cache
 * it is given; a bad entry costs only itself. The caller loads the texture first, using the name
 * from atlasTextureFileName().
 */
#include "engine/core/SpriteAtlas.h"

#include <cstdio>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "SpriteAtlas";

// Drops braces and spaces so that "{ {1, 2}, {3,4} }" reads as "1,2,3,4".
std::string numbersOnly(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != '{' && c != '}' && c != ' ' && c != '\t') out.push_back(c);
  }
  return out;
}

}  // namespace

bool parseAtlasRect(const std::string& text, Rect& out) {
  float x, y, w, h;
  char tail;
  // The trailing %c catches leftover text: "1,2,3,4" converts 4 items, but "1,2,3,4,5" converts 5
  // and is refused. The output is written only on success.
  if (std::sscanf(numbersOnly(text).c_str(), "%f,%f,%f,%f%c", &x, &y, &w, &h, &tail) != 4) {
    return false;
  }
  out = Rect(x, y, w, h);
  return true;
}

bool parseAtlasPair(const std::string& text, float& first, float& second) {
  char tail;
  // The outputs may change even on failure: "{5}" sets first to 5 and returns false.
  return std::sscanf(numbersOnly(text).c_str(), "%f,%f%c", &first, &second, &tail) == 2;
}

std::string atlasTextureFileName(const Value& atlas) {
  const Value& metadata = atlas["metadata"];
  const Value& name = metadata["textureFileName"];
  if (name.isString()) return name.asString();
  return metadata["realTextureFileName"].asString();
}

int addAtlasFrames(const Value& atlas, Texture* texture, SpriteFrameCache& cache) {
  if (!texture) return 0;
  int added = 0;
  for (const auto& [name, entry] : atlas["frames"].asDict()) {
    Rect frame;
    float offsetX = 0, offsetY = 0, sourceW = 0, sourceH = 0;
    // An entry without an offset is read as centred.
    const bool ok = parseAtlasRect(entry["frame"].asString(), frame) &&
                    parseAtlasPair(entry["offset"].asString("{0,0}"), offsetX, offsetY) &&
                    parseAtlasPair(entry["sourceSize"].asString(), sourceW, sourceH);
    if (!ok) {
      ENGINE_LOGW(kTag, "frame %s of atlas %s is malformed and left out", name.c_str(),
                  texture->getName().c_str());
      continue;
    }
    SpriteFrame* spriteFrame = SpriteFrame::create(texture, frame, entry["rotated"].asBool(false),
                                                   Vec2(offsetX, offsetY), Size(sourceW, sourceH));
    if (!spriteFrame) continue;
    cache.addSpriteFrame(spriteFrame, name);
    ++added;
  }
  return added;
}

}  // namespace engine
