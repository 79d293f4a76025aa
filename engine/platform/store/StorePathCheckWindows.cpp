// Windows: no FIFOs, sockets or devices live among a folder's files, so what can lie at the
// store's name is a file, a folder, or a link (a symbolic link or a junction) to either or to
// nothing; std::filesystem tells them apart. Names are UTF-8.

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/Utf8Paths.h"
#include "engine/platform/store/StorePathCheck.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string kindOf(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a directory";
    case fs::file_type::symlink:
      return "a symbolic link";
    default:
      return "not a regular file";
  }
}

StorePathKind readHeader(const std::string& path, std::string& what) {
  std::FILE* file = openUtf8(path, "rb");
  if (!file) {
    what = std::strerror(errno);
    return StorePathKind::Unreadable;
  }
  char header[kSqliteHeaderBytes] = {};
  const std::size_t got = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  return kindOfHeader(header, got, what);
}

}  // namespace

StorePathKind inspectStorePath(const std::string& path, std::string& what) {
  what.clear();
  const fs::path name = pathFromUtf8(path);
  std::error_code error;
  const fs::file_status found = fs::symlink_status(name, error);
  // Nothing there, or no way to look: SQLite makes the file or says why it cannot.
  if (error || !fs::exists(found)) return StorePathKind::Missing;
  fs::path base = name;
  if (fs::is_symlink(found)) {
    const fs::file_status target = fs::status(name, error);
    if (error || !fs::exists(target)) {
      what = "a symbolic link to nothing";
      return StorePathKind::NotAFile;
    }
    if (!fs::is_regular_file(target)) {
      what = "a symbolic link to " + kindOf(target.type());
      return StorePathKind::NotAFile;
    }
    // SQLite keeps the side files beside the file the link leads to.
    const fs::path resolved = fs::canonical(name, error);
    if (!error) base = resolved;
  } else if (!fs::is_regular_file(found)) {
    what = kindOf(found.type());
    return StorePathKind::NotAFile;
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path side = base;
    side += suffix;
    std::error_code absent;
    const fs::file_status status = fs::symlink_status(side, absent);
    if (!absent && fs::exists(status) && !fs::is_regular_file(status)) {
      what = "its " + std::string(suffix + 1) + " file is " + kindOf(status.type());
      return StorePathKind::NotAFile;
    }
  }
  return readHeader(path, what);
}

FileIdentity FileIdentity::of(const std::string& path) {
  FileIdentity identity;
  // No access asked for, only the file's facts; shared every way, so it disturbs nobody. The
  // backup flag lets the call open a folder as well; a link is followed.
  const HANDLE file = CreateFileW(pathFromUtf8(path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return identity;
  BY_HANDLE_FILE_INFORMATION facts;
  if (GetFileInformationByHandle(file, &facts)) {
    identity.exists = true;
    identity.device = facts.dwVolumeSerialNumber;
    identity.inode = (std::uint64_t{facts.nFileIndexHigh} << 32) | facts.nFileIndexLow;
  }
  CloseHandle(file);
  return identity;
}

}  // namespace engine
