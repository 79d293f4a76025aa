#include "engine/platform/store/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace engine {

bool createPrivateFolder(const char* path, std::error_code& error) {
  namespace fs = std::filesystem;
  error.clear();
  fs::path folder;
  // One step at a time, so each folder made along the way gets the mode, not only the last.
  for (const fs::path& part : fs::path(path)) {
    folder /= part;
    std::error_code absent;
    if (part.empty() || fs::is_directory(folder, absent)) continue;
    if (::mkdir(folder.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) {
      error.assign(errno, std::generic_category());
      return false;
    }
  }
  if (!fs::is_directory(path, error)) {
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

bool createPrivateFileIfMissing(const char* path) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kPrivateFileMode);
  if (fd < 0) return errno == EEXIST;
  ::close(fd);
  return true;
}

}  // namespace engine
