#include "engine/base/Utf8Paths.h"

namespace engine {

std::string utf8FromPath(const std::filesystem::path& path) {
  // C++17's u8string is a std::string of UTF-8.
  return path.u8string();
}

std::filesystem::path pathFromUtf8(const std::string& name) {
  return std::filesystem::u8path(name);
}

}  // namespace engine
