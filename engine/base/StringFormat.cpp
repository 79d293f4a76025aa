/*
 * Formats in two passes: one measures the text, the next writes it.
 */
#include "engine/base/StringFormat.h"

#include <cstdio>
#include <vector>

namespace engine {

std::string stringFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = stringFormatV(format, args);
  va_end(args);
  return text;
}

std::string stringFormatV(const char* format, va_list args) {
  // Measuring uses up a va_list, so args is saved for the writing pass.
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  // A formatting error (negative) also gives an empty string.
  if (length <= 0) return std::string();
  // One extra for the terminator: "abc" needs 4.
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  return std::string(buffer.data(), static_cast<size_t>(length));
}

}  // namespace engine
