#pragma once
// What lies at the store's name before SQLite is let near it. SQLite opens whatever it is
// given: a FIFO blocks the start until something writes into it, a device or a directory gives
// errors that look like no space or no permission. And given a file that is no database,
// SQLite deletes its -journal while looking for a hot one and its -wal when the connection
// closes, so those would be lost before the file could be moved aside.
//
// One file per platform, chosen by CMake: StorePathCheckPosix.cpp and StorePathCheckWindows.cpp.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

enum class StorePathKind {
  Missing,       // nothing there: a fresh store is made
  Database,      // a regular file that is empty or starts like an SQLite database
  NotADatabase,  // a regular file with anything else in it
  NotAFile,      // a FIFO, socket, device, directory, or a link to one or to nothing
  Unreadable,    // a regular file the game may not read: SQLite says why
};

// Looks at `path` without blocking and without opening anything but regular files. A symbolic
// link is followed when it leads to a regular file: SQLite then keeps its side files next to
// that file, and keeping the store elsewhere through a link is a fair thing for a player to
// do. The side files (-wal, -shm, -journal) must be regular files too, or the whole set counts
// as NotAFile. `what` says what was found, for the log.
StorePathKind inspectStorePath(const std::string& path, std::string& what);

// What the first bytes of a regular file say (`got` of them read into a zeroed buffer of
// kSqliteHeaderBytes):
// Database when there are none (an empty file is a valid empty database) or they are SQLite's
// header, else NotADatabase with `what` saying so. Shared by the platforms' checks.
constexpr std::size_t kSqliteHeaderBytes = 16;
StorePathKind kindOfHeader(const char* header, std::size_t got, std::string& what);

// Which file a name stands for at one moment; a file renamed or deleted and made again under
// the same name is another file.
struct FileIdentity {
  bool exists = false;
  // The device and the file's number on it (POSIX), the volume's serial number and the file's
  // index on it (Windows).
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  static FileIdentity of(const std::string& path);  // follows symbolic links; UTF-8
  bool operator==(const FileIdentity& other) const {
    return exists == other.exists && device == other.device && inode == other.inode;
  }
  bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

}  // namespace engine
