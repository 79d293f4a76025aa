// Windows: the data folder lies under the player's profile (%APPDATA%), whose access list
// already keeps other users out, and what is made inside inherits it; there are no mode bits
// to set, so a private folder is a folder and a private file a file. Names are UTF-8, turned
// into UTF-16 for the wide calls.

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "engine/base/Utf8Paths.h"
#include "engine/platform/store/PrivateFiles.h"

namespace engine {

namespace fs = std::filesystem;

bool createPrivateFolder(const std::string& path, std::error_code& error) {
  error.clear();
  const fs::path folder = pathFromUtf8(path);
  fs::create_directories(folder, error);
  if (error) return false;
  if (!fs::is_directory(folder, error)) {
    if (!error) error = std::make_error_code(std::errc::not_a_directory);
    return false;
  }
  return true;
}

bool createPrivateFileIfMissing(const std::string& path) {
  const int fd =
      ::_wopen(pathFromUtf8(path).c_str(),
               _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (fd < 0) return errno == EEXIST;
  ::_close(fd);
  return true;
}

bool appendToRotatingPrivateFile(const std::string& path, const std::string& oldPath,
                                 const std::string& text, std::uintmax_t limit) {
  const fs::path file = pathFromUtf8(path);
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (!error && size != 0 && size + text.size() > limit) {
    // A file open in another copy of the game cannot be renamed here; it then grows a little
    // past the limit until the next line finds it free.
    std::error_code ignored;
    fs::rename(file, pathFromUtf8(oldPath), ignored);
  }
  const int fd = ::_wopen(file.c_str(), _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY | _O_NOINHERIT,
                          _S_IREAD | _S_IWRITE);
  if (fd < 0) return false;
  bool written = true;
  for (std::size_t done = 0; written && done < text.size();) {
    const int n = ::_write(fd, text.data() + done, static_cast<unsigned>(text.size() - done));
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  const bool closed = ::_close(fd) == 0;
  return written && closed;
}

}  // namespace engine
