/*
 * Text is decoded to code points, cut into lines and encoded back to UTF-8 line by line. The loop
 * in layout() adds up advances and remembers the latest permitted break; on overflow it cuts
 * there, or where forcedBreak() says, and places the carried characters anew. The character sets
 * decide where a break may fall, while a TextMetrics supplies the widths. Overflow is judged by
 * summed advances but the stored width comes from lineWidth(), so the two can differ slightly.
 */
#include "engine/backend/sdl/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool inRange(char32_t c, char32_t first, char32_t last) {
  return c >= first && c <= last;
}

// Han, kana, bopomofo, CJK punctuation and symbols, fullwidth and halfwidth forms.
bool isCjk(char32_t c) {
  return inRange(c, 0x2E80, 0x2FDF) || inRange(c, 0x3000, 0x312F) || inRange(c, 0x31A0, 0x33FF) ||
         inRange(c, 0x3400, 0x4DBF) || inRange(c, 0x4E00, 0x9FFF) || inRange(c, 0xF900, 0xFAFF) ||
         inRange(c, 0xFE30, 0xFE4F) || inRange(c, 0xFF00, 0xFFEF) || inRange(c, 0x20000, 0x3FFFF);
}

bool isIn(char32_t c, const std::u32string_view set) {
  return set.find(c) != std::u32string_view::npos;
}

bool mayNotStartLine(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。」』】〕〉》〗〙〛〞’”・ー゛゜ヽヾゝゞ々〻‥…〜"
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
      U"！％），．：；？］｝～｡｣､･ｰﾞﾟ"
      U"!%),.:;?]}";
  // The extra range holds the small katakana extensions, which follow the same rule as the small
  // kana in the set.
  return isIn(c, kClosing) || inRange(c, 0x31F0, 0x31FF);
}

bool mayNotEndLine(char32_t c) {
  static constexpr std::u32string_view kOpening = U"「『【〔〈《〖〘〚〝‘“（＄［｛｢([{$";
  return isIn(c, kOpening);
}

// The two prohibitions are tested first and beat any permission: no break falls before "」" even
// after a Han character. Between two Latin letters there is no break, but one CJK neighbour on
// either side is enough to allow it.
bool canBreakBetween(char32_t before, char32_t after) {
  if (mayNotStartLine(after) || mayNotEndLine(before)) return false;
  return before == U' ' || isCjk(before) || isCjk(after);
}

// Where a line that overflows at `overflow` is cut when no break is allowed in it: by
// character, still keeping closing punctuation off the new line's start where possible.
size_t forcedBreak(const std::u32string& text, size_t lineStart, size_t overflow) {
  // Walks back from the overflow to the nearest allowed cut. With "abc." overflowing at 3, the "."
  // may not start a line, so the cut is at 2, giving "ab" and "c.". If nothing fits, the overflow
  // itself is returned; it lies past lineStart, so the line is never empty.
  for (size_t at = overflow; at > lineStart; --at) {
    if (!mayNotStartLine(text[at]) && !mayNotEndLine(text[at - 1])) return at;
  }
  return overflow;
}

}  // namespace

float TextMetrics::lineWidth(const std::u32string& line) const {
  float width = 0;
  for (char32_t c : line)
    width += advance(c);
  return width;
}

float TtfTextMetrics::advance(char32_t codepoint) const {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  // A glyph that cannot be measured takes no width, and the layout carries on.
  if (TTF_GlyphMetrics32(font_, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return 0;
  return static_cast<float>(advance);
}

float TtfTextMetrics::lineHeight() const {
  const float skip = static_cast<float>(TTF_FontLineSkip(font_));
  if (pixelSize_ <= 0) return skip;
  // At 32 pixels the cap is 41.6, rounded up to 42: a face asking for 46 gets 42, one asking for
  // 37 keeps 37. Either way the result is a whole number.
  return std::min(skip, std::ceil(static_cast<float>(pixelSize_) * kLineSpacing));
}

float TtfTextMetrics::lineWidth(const std::u32string& line) const {
  if (line.empty()) return 0;
  int width = 0, height = 0;
  if (TTF_SizeUTF8(font_, encodeUtf8(line).c_str(), &width, &height) != 0) {
    return TextMetrics::lineWidth(line);
  }
  return static_cast<float>(width);
}

TextBlock TextLayout::layout(const std::string& utf8, TTF_Font* font, float maxWidth,
                             int pixelSize) {
  return layout(utf8, TtfTextMetrics(font, pixelSize), maxWidth);
}

TextBlock TextLayout::layout(const std::string& utf8, const TextMetrics& metrics, float maxWidth) {
  TextBlock block;
  block.lineHeight = metrics.lineHeight();
  const std::u32string text = decodeUtf8(utf8);
  // An empty text has no lines, yet the block still carries the line height.
  if (text.empty()) return block;

  // Takes the range from start up to but not including end. An empty range still adds a line, so a
  // blank line between two breaks keeps its height.
  auto finishLine = [&](size_t start, size_t end) {
    while (end > start && text[end - 1] == U' ')
      --end;
    const std::u32string line = text.substr(start, end - start);
    TextLine& out = block.lines.emplace_back();
    out.text = encodeUtf8(line);
    out.width = metrics.lineWidth(line);
    block.width = std::max(block.width, out.width);
  };

  size_t lineStart = 0;
  size_t lastBreak = 0;  // the latest place after lineStart a new line may begin; 0 for none
  float width = 0;       // advances from lineStart up to the character being placed
  size_t at = 0;
  while (at < text.size()) {
    const char32_t c = text[at];
    if (c == U'\n') {
      finishLine(lineStart, at);
      lineStart = at + 1;
      lastBreak = 0;
      width = 0;
      ++at;
      continue;
    }
    // Noted before the overflow test, so a break directly before this character can serve when
    // this very character overflows.
    if (at > lineStart && canBreakBetween(text[at - 1], c)) lastBreak = at;
    const float advance = metrics.advance(c);
    // Spaces may hang past the edge: they are trimmed from the line's end anyway.
    const bool overflows =
        maxWidth > 0 && at > lineStart && c != U' ' && width + advance > maxWidth;
    // The first character of a line is accepted at any width. Without that, the cut could equal
    // lineStart and the loop would never advance.
    if (!overflows) {
      width += advance;
      ++at;
      continue;
    }
    // With advances of 1 and maxWidth 5, "ab cdef" overflows at "e" (index 5); the last break is
    // 3, so "ab" is finished and placing resumes at "c".
    const size_t cut = lastBreak > lineStart ? lastBreak : forcedBreak(text, lineStart, at);
    finishLine(lineStart, cut);
    lineStart = cut;
    // Spaces at a wrap are dropped, whereas those after "\n" stay as indentation. The character at
    // the overflow is never a space, so the skip ends there at the latest.
    while (lineStart < at && text[lineStart] == U' ')
      ++lineStart;
    // The carried-down characters are placed again, so break chances among them count.
    at = lineStart;
    lastBreak = 0;
    width = 0;
  }
  // Runs even when nothing is left, so a text ending in "\n" gets a final empty line.
  finishLine(lineStart, text.size());
  block.height = block.lineHeight * static_cast<float>(block.lines.size());
  return block;
}

std::u32string decodeUtf8(const std::string& utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  const size_t size = utf8.size();
  size_t at = 0;
  while (at < size) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      length = 1;
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      c = lead & 0x1F;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      c = lead & 0x0F;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      c = lead & 0x07;
      minimum = 0x10000;
    }
    // A length of 0 marks a byte that cannot start a sequence. The size check comes first, so a
    // sequence cut off by the end of the text is never read past it.
    bool valid = length > 0 && at + length <= size;
    for (size_t i = 1; valid && i < length; ++i) {
      const auto next = static_cast<unsigned char>(utf8[at + i]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // The minimum refuses overlong forms: C0 AF would decode to 0x2F, below 0x80. Surrogates are
    // no characters in UTF-8 either.
    valid = valid && c >= minimum && c <= 0x10FFFF && !inRange(c, 0xD800, 0xDFFF);
    if (!valid) {
      out += kReplacement;
      // Only the lead byte is skipped, so a good character right after it survives: E4 41 gives
      // U+FFFD and then "A".
      ++at;
      continue;
    }
    // "\r\n" from a text edited on Windows counts as one break.
    if (c != U'\r' || at + 1 >= size || utf8[at + 1] != '\n') out += c;
    at += length;
  }
  return out;
}

std::string encodeUtf8(const std::u32string& text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (char32_t c : text) {
    if (c > 0x10FFFF || inRange(c, 0xD800, 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // U+4E2D splits into 4, 0x38 and 0x2D, giving the bytes E4 B8 AD.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace engine
