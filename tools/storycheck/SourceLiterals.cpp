/*
 * Scans C++ source text once from front to back and collects the decoded text of its string
 * literals. One index is handed by reference to the readers, and each leaves it past what it
 * consumed, so the main loop resumes outside the literal. Whether a quote opens a raw string or
 * separates digits is judged by looking back from it, since the scan keeps no record of earlier
 * tokens. Unfinished input ends the scan with what was found so far.
 */
#include "tools/storycheck/SourceLiterals.h"

#include <cctype>

#include "engine/backend/sdl/text/TextLayout.h"

namespace storycheck {
namespace {

// Where char is signed, the cast keeps UTF-8 bytes above 127 from reaching isalnum as negative
// values, for which its behaviour is undefined.
bool isIdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool isHexDigit(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// A quote right after a number (1'000) separates digits; after anything else it opens a
// character literal.
bool isDigitSeparator(const std::string& s, size_t quote) {
  size_t start = quote;
  while (start > 0 &&
         (isIdentifierChar(s[start - 1]) || s[start - 1] == '.' || s[start - 1] == '\''))
    --start;
  // The run's first character decides: in 1'000 the walk back stops at 1, so the quote separates
  // digits; in u8'a' it stops at u, so the quote opens a character.
  return start < quote && std::isdigit(static_cast<unsigned char>(s[start])) != 0;
}

// The prefix before a quote that makes it a raw string: R, u8R, uR, UR or LR, standing as a
// token of its own.
bool opensRawString(const std::string& s, size_t quote) {
  if (quote == 0 || s[quote - 1] != 'R') return false;
  size_t start = quote - 1;
  while (start > 0 && isIdentifierChar(s[start - 1]))
    --start;
  // With u8R at the start of the text the quote is at index 3 and the prefix is u8. A name such as
  // barR yields bar, so its quote opens an ordinary string.
  const std::string prefix = s.substr(start, quote - 1 - start);
  return prefix.empty() || prefix == "u8" || prefix == "u" || prefix == "U" || prefix == "L";
}

// Reads up to `maxDigits` digits of `base` from `at`; `at` ends after the last one.
unsigned long readNumber(const std::string& s, size_t& at, int base, size_t maxDigits) {
  unsigned long value = 0;
  for (size_t n = 0; n < maxDigits && at < s.size(); ++n, ++at) {
    const char c = s[at];
    int digit = -1;
    if (base == 8 && c >= '0' && c <= '7') digit = c - '0';
    if (base == 16 && isHexDigit(c))
      digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
    if (digit < 0) break;
    // Eight hex digits, the most a caller asks for, still fit the 32 bits that unsigned long is
    // sure to have.
    value = value * static_cast<unsigned long>(base) + static_cast<unsigned long>(digit);
  }
  return value;
}

void appendCodepoint(std::string& out, unsigned long codepoint) {
  out += engine::encodeUtf8(std::u32string(1, static_cast<char32_t>(codepoint)));
}

// From just after the opening quote; `at` ends after the closing one.
std::string readQuoted(const std::string& s, size_t& at) {
  std::string text;
  while (at < s.size() && s[at] != '"') {
    // A backslash that is the very last byte has no character after it to decode, so it is kept as
    // text.
    if (s[at] != '\\' || at + 1 >= s.size()) {
      text += s[at++];
      continue;
    }
    const char kind = s[at + 1];
    at += 2;
    switch (kind) {
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case 'a':
        text += '\a';
        break;
      case 'b':
        text += '\b';
        break;
      case 'f':
        text += '\f';
        break;
      case 'v':
        text += '\v';
        break;
      case '\n':
        break;  // a continued line
      case 'u':
        appendCodepoint(text, readNumber(s, at, 16, 4));
        break;
      case 'U':
        appendCodepoint(text, readNumber(s, at, 16, 8));
        break;
      case 'x':
        text += static_cast<char>(readNumber(s, at, 16, 2));
        break;
      default:
        if (kind >= '0' && kind <= '7') {
          // The kind is itself the first octal digit, so the index steps back to let readNumber
          // count it: \101 gives 1*64 + 0*8 + 1 = 65, an A.
          --at;
          text += static_cast<char>(readNumber(s, at, 8, 3));
        } else {
          text += kind;  // \" \' \\ \?
        }
    }
  }
  if (at < s.size()) ++at;
  return text;
}

// From just after the opening quote of R"delim( ... )delim".
std::string readRaw(const std::string& s, size_t& at) {
  const size_t open = s.find('(', at);
  if (open == std::string::npos) {
    at = s.size();
    return {};
  }
  // For R"x(a)x" this is )x", so a plain )" inside the text does not end it.
  const std::string close = ")" + s.substr(at, open - at) + "\"";
  const size_t end = s.find(close, open + 1);
  const size_t stop = end == std::string::npos ? s.size() : end;
  std::string text = s.substr(open + 1, stop - open - 1);
  at = end == std::string::npos ? s.size() : end + close.size();
  return text;
}

void skipCharacterLiteral(const std::string& s, size_t& at) {
  // A backslash takes the next character with it, so '\'' ends at its last quote. Stopping at a
  // newline limits a stray apostrophe to its own line.
  while (at < s.size() && s[at] != '\'' && s[at] != '\n')
    at += s[at] == '\\' ? 2 : 1;
  if (at < s.size()) ++at;
}

}  // namespace

std::vector<std::string> stringLiterals(const std::string& source) {
  const std::string& s = source;
  std::vector<std::string> literals;
  size_t at = 0;
  while (at < s.size()) {
    const char c = s[at];
    if (c == '/' && at + 1 < s.size() && s[at + 1] == '/') {
      at = s.find('\n', at);
      if (at == std::string::npos) break;
    } else if (c == '/' && at + 1 < s.size() && s[at + 1] == '*') {
      const size_t end = s.find("*/", at + 2);
      if (end == std::string::npos) break;
      at = end + 2;
    } else if (c == '"') {
      // Asked while the index is still on the quote, since the check looks back from there.
      const bool raw = opensRawString(s, at);
      ++at;
      literals.push_back(raw ? readRaw(s, at) : readQuoted(s, at));
    } else if (c == '\'' && !isDigitSeparator(s, at)) {
      ++at;
      skipCharacterLiteral(s, at);
    } else {
      ++at;
    }
  }
  return literals;
}

}  // namespace storycheck
