/*
 * Validates a byte range in one pass without decoding code points. The lead byte fixes the number
 * of continuation bytes and narrows the range of the first, which is enough to apply all the
 * rules. Zero length counts as valid.
 */
#include "engine/platform/files/Utf8.h"

namespace engine {

bool isValidUtf8(const char* text, std::size_t length) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;
  while (i < length) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t tail = 0;
    unsigned char low = 0x80;  // bounds of the first continuation byte
    unsigned char high = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms and 0x80 to 0xBF cannot lead, so they reach
    // the final else.
    if (lead >= 0xC2 && lead <= 0xDF) {
      tail = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      tail = 2;
      if (lead == 0xE0) low = 0xA0;   // overlong
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      tail = 3;
      if (lead == 0xF0) low = 0x90;   // overlong
      if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      return false;
    }
    // Stops a cut-off sequence before it is read past the end: E2 82 as the last two bytes leaves
    // 1 where 2 are needed.
    if (length - i - 1 < tail) return false;
    for (std::size_t k = 1; k <= tail; ++k) {
      const unsigned char next = bytes[i + k];
      const unsigned char min = k == 1 ? low : 0x80;
      const unsigned char max = k == 1 ? high : 0xBF;
      if (next < min || next > max) return false;
    }
    i += tail + 1;
  }
  return true;
}

}  // namespace engine
