// POSIX: the kinds of file stat tells, looked at without blocking.

#include "engine/platform/store/StorePathCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

std::string kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a regular file";
}

// The name SQLite gives the side files: it resolves links first.
std::string sideFileBase(const std::string& path) {
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string base = resolved;
  std::free(resolved);
  return base;
}

StorePathKind readHeader(const std::string& path, std::string& what) {
  // Non-blocking all the same: the file may have been swapped for a FIFO since it was looked at.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    what = std::strerror(errno);
    return StorePathKind::Unreadable;
  }
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    what = kindOf(opened.st_mode);
    ::close(fd);
    return StorePathKind::NotAFile;
  }
  char header[kSqliteHeaderBytes] = {};
  size_t got = 0;
  while (got < sizeof header) {
    const ssize_t n = ::read(fd, header + got, sizeof header - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return kindOfHeader(header, got, what);
}

}  // namespace

StorePathKind inspectStorePath(const std::string& path, std::string& what) {
  what.clear();
  struct stat found {};
  // Nothing there, or no way to look: SQLite makes the file or says why it cannot.
  if (lstat(path.c_str(), &found) != 0) return StorePathKind::Missing;
  std::string base = path;
  if (S_ISLNK(found.st_mode)) {
    struct stat target {};
    if (stat(path.c_str(), &target) != 0) {
      what = "a symbolic link to nothing";
      return StorePathKind::NotAFile;
    }
    if (!S_ISREG(target.st_mode)) {
      what = "a symbolic link to " + kindOf(target.st_mode);
      return StorePathKind::NotAFile;
    }
    base = sideFileBase(path);
  } else if (!S_ISREG(found.st_mode)) {
    what = kindOf(found.st_mode);
    return StorePathKind::NotAFile;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    struct stat side {};
    if (lstat((base + suffix).c_str(), &side) == 0 && !S_ISREG(side.st_mode)) {
      what = "its " + std::string(suffix + 1) + " file is " + kindOf(side.st_mode);
      return StorePathKind::NotAFile;
    }
  }
  return readHeader(path, what);
}

FileIdentity FileIdentity::of(const std::string& path) {
  struct stat found {};
  FileIdentity identity;
  if (::stat(path.c_str(), &found) != 0) return identity;
  identity.exists = true;
  identity.device = found.st_dev;
  identity.inode = found.st_ino;
  return identity;
}

}  // namespace engine
