#pragma once
// The fonts installed on the machine, asked for a face by family and weight. One
// implementation a platform: fontconfig where the desktop has it, none in the browser, which
// lends a page no font files (the game brings its own there and names it as an override).

#include <memory>
#include <optional>

namespace engine {

struct ResolvedFont;

class SystemFonts {
 public:
  // Starts whatever loading the platform needs; the first match() waits for it.
  SystemFonts();
  ~SystemFonts();
  SystemFonts(const SystemFonts&) = delete;
  SystemFonts& operator=(const SystemFonts&) = delete;

  // The best installed face for the family (nullptr: any family) in the game's language;
  // nothing when the machine has no fonts to offer.
  std::optional<ResolvedFont> match(const char* family, bool bold);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
