#pragma once
// Line breaking for the game's labels: Chinese and Japanese break between any two
// characters, Latin text at spaces, and a line never starts with closing punctuation
// ("。", "・", "」"...) nor ends with opening punctuation ("「", "（"...): the character
// before it is carried down instead. SDL_ttf's own wrapping knows no such rules.

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace engine {

// Widths and line spacing in whatever unit the caller lays out in (pixels for a font).
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  virtual float advance(char32_t codepoint) const = 0;
  virtual float lineHeight() const = 0;
  // A finished line's width. The advances summed, unless the font knows better (shaping and
  // kerning make a rendered line differ slightly from its advances).
  virtual float lineWidth(const std::u32string& line) const;
};

// The metrics of an open SDL_ttf font, in its pixels. The font is not owned.
class TtfTextMetrics : public TextMetrics {
 public:
  static constexpr float kLineSpacing = 1.3f;
  // With the font's pixel size, lines are spaced 1.3 of it at most: CJK faces ask for about
  // 1.45, which made the game's text areas (laid out for a tighter spacing) overflow.
  explicit TtfTextMetrics(TTF_Font* font, int pixelSize = 0) : font_(font), pixelSize_(pixelSize) {}
  float advance(char32_t codepoint) const override;
  float lineHeight() const override;
  float lineWidth(const std::u32string& line) const override;

 private:
  TTF_Font* font_;
  int pixelSize_;
};

struct TextLine {
  std::string text;  // UTF-8, without the line break and without trailing spaces
  float width = 0;
};

struct TextBlock {
  std::vector<TextLine> lines;  // none for an empty text
  float lineHeight = 0;
  float width = 0;   // of the widest line
  float height = 0;  // always lines x line height, so a label grows by whole lines
};

class TextLayout {
 public:
  // maxWidth 0 means no wrapping: lines break at "\n" only. A character wider than maxWidth
  // on its own still gets a line.
  static TextBlock layout(const std::string& utf8, const TextMetrics& metrics, float maxWidth);
  static TextBlock layout(const std::string& utf8, TTF_Font* font, float maxWidth,
                          int pixelSize = 0);
};

// Malformed sequences come back as U+FFFD, one per bad byte, so nothing is silently lost.
std::u32string decodeUtf8(const std::string& utf8);
std::string encodeUtf8(const std::u32string& text);

}  // namespace engine
