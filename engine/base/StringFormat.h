#pragma once
// printf-style formatting into a std::string.

#include <cstdarg>
#include <string>

namespace engine {

std::string stringFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string stringFormatV(const char* format, va_list args);

}  // namespace engine
