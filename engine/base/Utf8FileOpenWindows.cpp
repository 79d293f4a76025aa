// Windows: fopen reads a name in the ANSI code page, _wfopen takes it as UTF-16.

#include <stdio.h>

#include "engine/base/Utf8Paths.h"

namespace engine {

std::FILE* openUtf8(const std::string& name, const char* mode) {
  // fopen's modes are ASCII letters, which widen one to one.
  std::wstring wideMode;
  for (const char* c = mode; *c; ++c)
    wideMode.push_back(static_cast<wchar_t>(*c));
  return ::_wfopen(pathFromUtf8(name).c_str(), wideMode.c_str());
}

}  // namespace engine
