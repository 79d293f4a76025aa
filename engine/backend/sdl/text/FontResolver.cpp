/*
 * A font name becomes a font file here, and the answer is remembered. resolve() replies from the
 * cache and on a miss asks lookUp(), which tries the override for that name, then the override for
 * all names, then the system fonts. What lookUp() returns is cached under the exact name, failures
 * included, so its log lines come once until an override call drops the entry.
 */
#include "engine/backend/sdl/text/FontResolver.h"

#include <cctype>

#include "engine/backend/sdl/text/SystemFonts.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr const char* kTag = "FontResolver";

}  // namespace

FontResolver::FontResolver() : systemFonts_(std::make_unique<SystemFonts>()) {}

FontResolver::~FontResolver() = default;

bool FontResolver::nameSaysBold(const std::string& fontName) {
  std::string lower;
  // std::tolower needs a value in unsigned char range; bytes of a non-ASCII name would be negative
  // where char is signed.
  for (char c : fontName)
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A hit counts only with no letter or digit on either side. In "semibold bold" the hit at 4
  // follows an "i" and is refused; the search goes on from 5 and accepts the one at 9.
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
  // Any cached name without an override of its own may now resolve differently, so all entries go.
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
    // Boldness comes from the requested name, not from the file.
    font.bold = bold;
    font.coversCjk = true;
    ENGINE_LOGI(kTag, "font \"%s\" overridden by %s (face %d)", fontName.c_str(),
                fixed->path.c_str(), fixed->faceIndex);
    return font;
  }

  std::optional<ResolvedFont> found = systemFonts_->match(fontName.c_str(), bold);
  if (found && !found->coversCjk) {
    // A configuration that binds the family strongly (an "Arial" alias to a Latin metric
    // clone) beats the language; without the family the language decides.
    ENGINE_LOGW(kTag, "font \"%s\" matched %s, which lacks CJK glyphs; matching by language",
                fontName.c_str(), found->family.c_str());
    // The second match replaces the first only if it covers CJK; otherwise the first stays, which
    // at least follows the requested family.
    std::optional<ResolvedFont> byLanguage = systemFonts_->match(nullptr, bold);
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

}  // namespace engine
