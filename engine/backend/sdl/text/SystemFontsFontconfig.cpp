#include <fontconfig/fontconfig.h>

#include <future>
#include <string>

#include "engine/backend/sdl/text/FontResolver.h"
#include "engine/backend/sdl/text/SystemFonts.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "FontResolver";

// The language decides which face of a CJK collection wins: Han glyphs differ between
// Simplified Chinese, Japanese and the rest, and the game's texts are Simplified Chinese.
constexpr const char* kTextLanguage = "zh-cn";

// Characters a usable face must have: simplified Han, hiragana, katakana, the middle dot
// of Japanese names and a fullwidth comma.
constexpr FcChar32 kCoverageProbes[] = {0x56FD, 0x8FD9, 0x3042, 0x30A2, 0x30FB, 0xFF0C};

std::string patternString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) {
    return {};
  }
  return reinterpret_cast<const char*>(value);
}

bool coversCjk(FcPattern* pattern) {
  FcCharSet* charset = nullptr;
  if (FcPatternGetCharSet(pattern, FC_CHARSET, 0, &charset) != FcResultMatch) return false;
  for (FcChar32 probe : kCoverageProbes) {
    if (!FcCharSetHasChar(charset, probe)) return false;
  }
  return true;
}

}  // namespace

// Owns its own fontconfig configuration, so it touches no global fontconfig state and can be
// created and dropped freely (tests do). Loading that configuration and the list of fonts
// takes a few milliseconds: it runs on a thread of its own from construction, and the first
// look-up waits for it, so fonts made before the window are ready by the first label.
struct SystemFonts::State {
  std::future<FcConfig*> loading{
      std::async(std::launch::async, [] { return FcInitLoadConfigAndFonts(); })};
  FcConfig* loaded = nullptr;

  // The configuration, once loaded; nullptr when fontconfig could not load one.
  FcConfig* config() {
    if (loading.valid()) {
      loaded = loading.get();
      if (loaded == nullptr) ENGINE_LOGE(kTag, "fontconfig could not load its configuration");
    }
    return loaded;
  }

  ~State() {
    if (loading.valid()) loaded = loading.get();
    if (loaded != nullptr) FcConfigDestroy(loaded);
  }
};

SystemFonts::SystemFonts() : state_(std::make_unique<State>()) {}

SystemFonts::~SystemFonts() = default;

std::optional<ResolvedFont> SystemFonts::match(const char* family, bool bold) {
  FcConfig* fonts = state_->config();
  if (fonts == nullptr) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  if (family != nullptr) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(kTextLanguage));
  FcPatternAddLangSet(pattern, FC_LANG, languages);
  FcLangSetDestroy(languages);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(fonts, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FcResult result = FcResultNoMatch;
  FcPattern* matched = FcFontMatch(fonts, pattern, &result);
  FcPatternDestroy(pattern);
  if (matched == nullptr) return std::nullopt;

  std::optional<ResolvedFont> font;
  const std::string path = patternString(matched, FC_FILE);
  if (!path.empty()) {
    font.emplace();
    font->file.path = path;
    int index = 0;
    // Kept whole: for a variable font the upper bits name the instance, and FreeType (under
    // SDL_ttf) reads them the same way fontconfig wrote them.
    if (FcPatternGetInteger(matched, FC_INDEX, 0, &index) == FcResultMatch) {
      font->file.faceIndex = index;
    }
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(matched, FC_WEIGHT, 0, &weight);
    font->bold = weight >= FC_WEIGHT_BOLD;
    font->family = patternString(matched, FC_FAMILY);
    font->style = patternString(matched, FC_STYLE);
    font->coversCjk = coversCjk(matched);
  }
  FcPatternDestroy(matched);
  return font;
}

}  // namespace engine
