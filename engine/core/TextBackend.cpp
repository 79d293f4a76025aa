/*
 * Holds the text backend shared by the whole process and the estimate used while none is
 * installed. current() looks at the slot on each call, so a reference to an installed backend
 * lasts only until the next install(). The estimate walks the bytes once, tracking the open line's
 * width, the widest line and the line count.
 */
#include "engine/core/TextBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::unique_ptr<TextBackend>& installed() {
  static auto* backend = new std::unique_ptr<TextBackend>();  // lives to the end of the process
  return *backend;
}

}  // namespace

TextBackend& TextBackend::current() {
  static EstimatingTextBackend* fallback = new EstimatingTextBackend();
  return installed() ? *installed() : *fallback;
}

void TextBackend::install(std::unique_ptr<TextBackend> backend) {
  installed() = std::move(backend);
}

Size EstimatingTextBackend::measure(const std::string& text, const TextStyle& style) {
  const float size = style.fontSize;
  const float wrapWidth = style.dimensions.width;
  float lineWidth = 0.0f;
  float widest = 0.0f;
  int lines = text.empty() ? 0 : 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte of a UTF-8 sequence
    if (c == '\n') {
      widest = std::max(widest, lineWidth);
      lineWidth = 0.0f;
      ++lines;
      continue;
    }
    const float advance = c < 0x80 ? size * 0.5f : size;
    // Wraps only when the line already holds something, so an area narrower than one character
    // still gets one per line. At size 20 and width 25, "abc" fits two letters of 10; the third
    // would reach 30 and opens line two, giving a height of 2 * 20 * 1.25 = 50.
    if (wrapWidth > 0.0f && lineWidth > 0.0f && lineWidth + advance > wrapWidth) {
      widest = std::max(widest, lineWidth);
      lineWidth = 0.0f;
      ++lines;
    }
    lineWidth += advance;
  }
  widest = std::max(widest, lineWidth);
  const float textHeight = static_cast<float>(lines) * size * 1.25f;
  return Size(wrapWidth > 0.0f ? wrapWidth : widest,
              style.dimensions.height > 0.0f ? style.dimensions.height : textHeight);
}

}  // namespace engine
