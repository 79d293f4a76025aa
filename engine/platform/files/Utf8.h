#pragma once
// UTF-8 well-formedness, as the Unicode standard defines it: no overlong forms, no
// surrogates, nothing above U+10FFFF. Internal to the files module.

#include <cstddef>

namespace engine {

bool isValidUtf8(const char* text, std::size_t length);

}  // namespace engine
