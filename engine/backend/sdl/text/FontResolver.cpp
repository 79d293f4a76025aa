#include "engine/backend/sdl/text/FontResolver.h"

#include <cctype>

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

FontResolver::FontResolver()
    : loading_(std::async(std::launch::async, [] { return FcInitLoadConfigAndFonts(); })) {}

FontResolver::~FontResolver() {
  if (loading_.valid()) config_ = loading_.get();
  if (config_ != nullptr) FcConfigDestroy(config_);
}

FcConfig* FontResolver::config() {
  if (loading_.valid()) {
    config_ = loading_.get();
    if (config_ == nullptr) ENGINE_LOGE(kTag, "fontconfig could not load its configuration");
  }
  return config_;
}

bool FontResolver::nameSaysBold(const std::string& fontName) {
  std::string lower;
  for (char c : fontName)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (size_t at = lower.find("bold"); at != std::string::npos; at = lower.find("bold", at + 1)) {
    const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(lower[at - 1]));
    const size_t end = at + 4;
    const bool endsWord =
        end == lower.size() || !std::isalnum(static_cast<unsigned char>(lower[end]));
    if (startsWord && endsWord) return true;
  }
  return false;
}

void FontResolver::setOverride(const FontFile& file) {
  overrideAll_ = file;
  cache_.clear();
}

void FontResolver::setOverride(const std::string& fontName, const FontFile& file) {
  overrideByName_[fontName] = file;
  cache_.erase(fontName);
}

void FontResolver::clearOverrides() {
  overrideAll_.reset();
  overrideByName_.clear();
  cache_.clear();
}

std::optional<ResolvedFont> FontResolver::resolve(const std::string& fontName) {
  auto cached = cache_.find(fontName);
  if (cached != cache_.end()) return cached->second;
  std::optional<ResolvedFont> result = lookUp(fontName);
  cache_.emplace(fontName, result);
  return result;
}

std::optional<ResolvedFont> FontResolver::lookUp(const std::string& fontName) {
  const bool bold = nameSaysBold(fontName);
  auto named = overrideByName_.find(fontName);
  const FontFile* fixed = named != overrideByName_.end() ? &named->second
                          : overrideAll_                 ? &*overrideAll_
                                                         : nullptr;
  if (fixed != nullptr) {
    // The override is trusted as given: checking its coverage would need the file opened.
    ResolvedFont font;
    font.file = *fixed;
    font.bold = bold;
    font.coversCjk = true;
    ENGINE_LOGI(kTag, "font \"%s\" overridden by %s (face %d)", fontName.c_str(),
                fixed->path.c_str(), fixed->faceIndex);
    return font;
  }

  std::optional<ResolvedFont> found = match(fontName.c_str(), bold);
  if (found && !found->coversCjk) {
    // A configuration that binds the family strongly (an "Arial" alias to a Latin metric
    // clone) beats the language; without the family the language decides.
    ENGINE_LOGW(kTag, "font \"%s\" matched %s, which lacks CJK glyphs; matching by language",
                fontName.c_str(), found->family.c_str());
    std::optional<ResolvedFont> byLanguage = match(nullptr, bold);
    if (byLanguage && byLanguage->coversCjk) found = byLanguage;
  }
  if (!found) {
    ENGINE_LOGE(kTag, "no font found for \"%s\"", fontName.c_str());
    return std::nullopt;
  }
  if (!found->coversCjk) {
    ENGINE_LOGW(kTag, "font \"%s\" resolves to %s, which lacks CJK glyphs", fontName.c_str(),
                found->file.path.c_str());
  }
  if (bold && !found->bold) {
    ENGINE_LOGW(kTag, "font \"%s\" resolves to a face that is not bold: %s %s", fontName.c_str(),
                found->family.c_str(), found->style.c_str());
  }
  ENGINE_LOGD(kTag, "font \"%s\" -> %s (face %d, %s %s)", fontName.c_str(),
              found->file.path.c_str(), found->file.faceIndex, found->family.c_str(),
              found->style.c_str());
  return found;
}

std::optional<ResolvedFont> FontResolver::match(const char* family, bool bold) {
  FcConfig* fonts = config();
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
