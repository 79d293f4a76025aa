// POSIX: what the game makes is its owner's alone through the modes it is made with.

#include "engine/platform/store/PrivateFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace engine {

bool createPrivateFolder(const std::string& path, std::error_code& error) {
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

bool createPrivateFileIfMissing(const std::string& path) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kPrivateFileMode);
  if (fd < 0) return errno == EEXIST;
  ::close(fd);
  return true;
}

bool appendToRotatingPrivateFile(const std::string& path, const std::string& oldPath,
                                 const std::string& text, std::uintmax_t limit) {
  const int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY;
  int fd = ::open(path.c_str(), flags, kPrivateFileMode);
  struct stat opened {};
  if (fd >= 0 && fstat(fd, &opened) == 0 && opened.st_size != 0 &&
      static_cast<std::uintmax_t>(opened.st_size) + text.size() > limit) {
    // Another copy of the game on the same folder may have rotated it a moment ago; the file
    // under the name is then already a new one, and must not be rotated over the old one.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
      std::rename(path.c_str(), oldPath.c_str());
    }
    ::close(fd);
    fd = ::open(path.c_str(), flags, kPrivateFileMode);
  }
  bool written = fd >= 0;
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  const bool closed = fd >= 0 && ::close(fd) == 0;
  return written && closed;
}

}  // namespace engine
