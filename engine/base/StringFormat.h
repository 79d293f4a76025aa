#pragma once
// printf-style formatting into a std::string.

#include <cstdarg>
#include <string>

#include "engine/base/FormatCheck.h"

namespace engine {

std::string stringFormat(const char* format, ...) ENGINE_FORMAT_CHECK(1, 2);
std::string stringFormatV(const char* format, va_list args);

}  // namespace engine
