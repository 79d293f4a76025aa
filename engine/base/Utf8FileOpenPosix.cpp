// Where file names are bytes (Linux, the browser's file system): a UTF-8 name opens as it is.

#include "engine/base/Utf8Paths.h"

namespace engine {

std::FILE* openUtf8(const std::string& name, const char* mode) {
  return std::fopen(name.c_str(), mode);
}

}  // namespace engine
