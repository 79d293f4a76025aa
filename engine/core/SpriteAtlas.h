#pragma once
// Frame atlases in the common texture-atlas property-list format (format 2):
//   frames:   { "name.png": { frame: "{{x,y},{w,h}}", offset: "{x,y}", rotated: bool,
//                             sourceColorRect: "{{x,y},{w,h}}", sourceSize: "{w,h}" }, ... }
//   metadata: { format: 2, textureFileName: "atlas.png", size: "{w,h}" }
// Rectangles are in texture pixels with y down; the offset is of the trimmed picture's
// centre from the untrimmed centre, y up.

#include <string>

#include "engine/base/Value.h"
#include "engine/core/Geometry.h"
#include "engine/core/SpriteFrameCache.h"

namespace engine {

// "{{x,y},{w,h}}" / "{x,y}" / "{w,h}"; false when the text is not of that shape.
bool parseAtlasRect(const std::string& text, Rect& out);
bool parseAtlasPair(const std::string& text, float& first, float& second);

// The texture file the atlas names, "" when it names none.
std::string atlasTextureFileName(const Value& atlas);

// Registers every well-formed frame of the atlas in the cache; returns how many. A frame
// with a malformed entry is skipped with a log line naming it.
int addAtlasFrames(const Value& atlas, Texture* texture, SpriteFrameCache& cache);

}  // namespace engine
