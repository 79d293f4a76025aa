#pragma once
// Draws a label's text into a pixel image with SDL_ttf, and measures it without drawing.
// Needs no display: SDL_ttf rasterises into memory. Sizes come from the font file alone,
// so a label measures the same in a window and headless as long as both use the same
// content scale (the game's is 2: a 16-unit font is drawn 32 pixels high).

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/backend/sdl/text/FontResolver.h"
#include "engine/backend/sdl/text/TextLayout.h"

namespace engine {

// Bytes R, G, B, A per pixel, rows top to bottom without padding (SDL_PIXELFORMAT_RGBA32).
// Glyphs are white with straight alpha, so the caller tints by colour modulation; fully
// transparent pixels are white too, which keeps filtered edges from darkening.
struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

// In design units.
struct TextMeasurement {
  float width = 0;  // the label: the area, or the text's own size where the area is 0
  float height = 0;
  float textWidth = 0;  // the widest line
  float textHeight = 0;
  float lineHeight = 0;
  int lineCount = 0;
};

// Main thread only; the resolver must outlive the rasterizer. The style types are its own,
// apart from the label's in engine/core, so that this module builds on the base library
// alone; the backend that serves labels maps one to the other.
class TextRasterizer {
 public:
  static constexpr float kGameContentScale = 2.0f;

  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Center, Bottom };

  // Sizes in design units.
  struct Style {
    std::string fontName = "Arial";
    float fontSize = 16;
    float areaWidth = 0;               // 0: no wrapping, the label is as wide as its widest line
    float areaHeight = 0;              // 0: the label is as high as its lines
    HAlign horizontal = HAlign::Left;  // each line within the area
    VAlign vertical = VAlign::Top;     // the block of lines within the area
  };

  explicit TextRasterizer(FontResolver& fonts, float contentScale = kGameContentScale);
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // A missing font gives an empty measurement and an empty image of the area's size,
  // logged once per font.
  TextMeasurement measure(const std::string& text, const Style& style);
  TextImage render(const std::string& text, const Style& style);

  // The font for a name at a design size, opened at that size times the content scale and
  // kept until the rasterizer goes. nullptr when it cannot be opened.
  TTF_Font* font(const std::string& fontName, float fontSize);
  float contentScale() const { return contentScale_; }

 private:
  using FontKey = std::tuple<std::string, int, int>;  // path, face, pixel size

  // The text laid out in pixels, and the label's size in pixels.
  struct PixelLayout {
    TTF_Font* font = nullptr;
    TextBlock block;
    int width = 0;
    int height = 0;
  };
  PixelLayout layOut(const std::string& text, const Style& style);
  void warnAboutMissingGlyphs(TTF_Font* font, const Style& style, const TextBlock& block);
  static void drawLine(TTF_Font* font, const std::string& line, int x, int y, TextImage& image);

  FontResolver& fonts_;
  float contentScale_;
  bool ttfReady_ = false;
  std::map<FontKey, TTF_Font*> openFonts_;  // nullptr remembers a font that failed to open
  std::set<std::pair<TTF_Font*, char32_t>> reportedMissingGlyphs_;
};

}  // namespace engine
