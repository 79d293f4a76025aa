#pragma once
// Turns the game's font names into a font file that can draw its texts. The game asks for
// "Arial", "Arial Bold" and "Arial Rounded MT Bold", yet every label is Chinese (the staff
// roll also Japanese), so each name is looked up through fontconfig with Simplified Chinese
// as the language: a plain family lookup would give a Latin face whose CJK glyphs are blank.
// Where the machine has no fonts to look in (the browser), an override names the game's own.

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct FontFile {
  std::string path;
  int faceIndex = 0;  // the face inside a collection (.ttc); 0 for a single-face file
};

struct ResolvedFont {
  FontFile file;
  std::string family;  // as fontconfig names the face; empty for an override
  std::string style;
  bool bold = false;
  bool coversCjk = false;  // Simplified Chinese and kana probed in the face's character set
};

class SystemFonts;

// Main thread only. The machine's fonts start loading at construction (see SystemFonts), so a
// resolver made before the window has its fonts ready by the first label.
class FontResolver {
 public:
  FontResolver();
  ~FontResolver();
  FontResolver(const FontResolver&) = delete;
  FontResolver& operator=(const FontResolver&) = delete;

  // Empty when no font at all could be found; the failure is logged once per name.
  std::optional<ResolvedFont> resolve(const std::string& fontName);

  // A fixed file replaces the lookup: for every name, or for one name (which wins).
  void setOverride(const FontFile& file);
  void setOverride(const std::string& fontName, const FontFile& file);
  void clearOverrides();

  // "Bold" as a word anywhere in the name, any case.
  static bool nameSaysBold(const std::string& fontName);

 private:
  std::optional<ResolvedFont> lookUp(const std::string& fontName);

  std::unique_ptr<SystemFonts> systemFonts_;
  std::optional<FontFile> overrideAll_;
  std::map<std::string, FontFile> overrideByName_;
  std::map<std::string, std::optional<ResolvedFont>> cache_;
};

}  // namespace engine
