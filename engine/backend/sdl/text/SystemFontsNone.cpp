#include <optional>

#include "engine/backend/sdl/text/FontResolver.h"
#include "engine/backend/sdl/text/SystemFonts.h"
#include "engine/base/Log.h"

namespace engine {

// Where the machine's fonts are not asked: a browser page cannot read them, and on Windows the
// Chinese faces (YaHei, SimHei) would draw the game unlike everywhere else. Nothing is ever
// found here; the game names the font it brings in its package as the override for every name.
struct SystemFonts::State {};

SystemFonts::SystemFonts() = default;

SystemFonts::~SystemFonts() = default;

std::optional<ResolvedFont> SystemFonts::match(const char* family, bool) {
  ENGINE_LOGE("FontResolver",
              "no fonts installed here to find \"%s\" in: give the game a font file",
              family ? family : "any");
  return std::nullopt;
}

}  // namespace engine
