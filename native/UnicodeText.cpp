/*
 * Converts between UTF-8 and UTF-16 and counts or cuts UTF-8 by character. The UTF-8 readers all
 * step through the text with decodeAt, so they agree on where a character ends, even in malformed
 * input. Nothing here fails: bad input becomes a replacement character or counts as one character.
 */
#include "native/UnicodeText.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
  char32_t codePoint;
  std::size_t length;  // bytes taken, at least 1
};

bool isContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The character at `at`; a malformed start yields U+FFFD over one byte, so that a scan always
// moves on and never swallows the good bytes after a bad one.
Decoded decodeAt(std::string_view text, std::size_t at) {
  // Reads text[at] unchecked, so callers must keep at below the size.
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length;
  char32_t value;
  // The lowest value that needs this length. The bytes C0 80 decode to 0, below 0x80, and are
  // refused as an overlong form.
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
    smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
    smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
    smallest = 0x10000;
  } else {
    return {kReplacement, 1};
  }
  if (at + length > text.size()) return {kReplacement, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!isContinuation(byte)) return {kReplacement, 1};
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    value = (value << 6) | (byte & 0x3F);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (value < smallest || value > 0x10FFFF || surrogate) return {kReplacement, 1};
  return {value, length};
}

// Expects a value up to 0x10FFFF and does not check for surrogates; the caller replaces those
// beforehand.
void appendUtf8(std::string& out, char32_t value) {
  if (value < 0x80) {
    out.push_back(static_cast<char>(value));
  } else if (value < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (value >> 6)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else if (value < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (value >> 12)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (value >> 18)));
    out.push_back(static_cast<char>(0x80 | ((value >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((value >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (value & 0x3F)));
  }
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input, since no UTF-8 sequence gives more UTF-16 units than it has bytes.
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded decoded = decodeAt(text, at);
    at += decoded.length;
    if (decoded.codePoint < 0x10000) {
      out.push_back(static_cast<char16_t>(decoded.codePoint));
    } else {
      // U+1F600 leaves the offset 0xF600, whose upper ten bits give D83D and lower ten DE00.
      const char32_t offset = decoded.codePoint - 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return out;
}

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  // One unit takes at most three bytes, and a surrogate pair takes four for its two units.
  out.reserve(text.size() * 3);
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char16_t unit = text[at];
    if (unit >= 0xD800 && unit <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
        text[at + 1] <= 0xDFFF) {
      const char32_t high = unit - 0xD800;
      const char32_t low = text[at + 1] - 0xDC00;
      appendUtf8(out, 0x10000 + (high << 10) + low);
      // Steps over the low half, which would otherwise be read again as an unpaired surrogate.
      ++at;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

std::size_t utf8CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += decodeAt(text, at).length)
    ++count;
  return count;
}

std::string utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t at = 0;
  // A count beyond the end of the text gives the whole text.
  for (std::size_t taken = 0; taken < count && at < text.size(); ++taken) {
    at += decodeAt(text, at).length;
  }
  // The bytes are copied as they are, so malformed ones stay in the prefix and are not replaced.
  return std::string(text.substr(0, at));
}
