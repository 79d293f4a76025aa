#pragma once
// How labels get their size and their picture. The real backend lays text out with the
// font (fontconfig + SDL_ttf); without one, an estimating backend gives plausible sizes and
// draws nothing, which is what the engine's own tests need.

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

struct TextStyle {
  std::string fontName;
  float fontSize = 12.0f;
  // Text area in design units: width 0 = one line per "\n" without wrapping; height 0 =
  // as high as the text.
  Size dimensions;
  TextHAlignment horizontal = TextHAlignment::Left;
  TextVAlignment vertical = TextVAlignment::Top;

  bool operator==(const TextStyle& o) const {
    return fontName == o.fontName && fontSize == o.fontSize && dimensions == o.dimensions &&
           horizontal == o.horizontal && vertical == o.vertical;
  }
  bool operator!=(const TextStyle& o) const { return !(*this == o); }
};

class TextBackend {
 public:
  virtual ~TextBackend() = default;

  // The label's size in design units: the text area where it is given, the laid-out text's
  // extent where it is not.
  virtual Size measure(const std::string& text, const TextStyle& style) = 0;
  // White glyphs on transparent (the label tints them), sized like measure() at the content
  // scale; auto-released, or nullptr when nothing can be drawn.
  virtual Texture* render(const std::string& text, const TextStyle& style) = 0;

  static TextBackend& current();
  // Replaces the backend; nullptr goes back to the estimating one.
  static void install(std::unique_ptr<TextBackend> backend);
};

// Every character one font size wide (ASCII half of it), lines 1.25 font sizes high,
// wrapping at the area width between any two characters. Draws nothing.
class EstimatingTextBackend : public TextBackend {
 public:
  Size measure(const std::string& text, const TextStyle& style) override;
  Texture* render(const std::string&, const TextStyle&) override { return nullptr; }
};

}  // namespace engine
