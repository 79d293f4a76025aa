#pragma once
// One SQLite connection to a store file and the little SQL the store needs. It tells apart a
// file that cannot serve as a store (corrupt, not a database, not a file at all) from one it
// cannot use at all (no permission, no space) and from one another copy of the game holds
// locked, because the store treats them differently: the first is moved aside and replaced,
// the second leaves the game on memory, the third is tried again.

#include <string>

#include "engine/base/Value.h"
#include "engine/platform/store/StorePathCheck.h"

struct sqlite3;

namespace engine {

enum class StoreStatus { Ok, Corrupt, Busy, Failed };

class StoreDatabase {
 public:
  // Another copy of the game holds its lock for milliseconds per save; this is for a copy that
  // is stuck, after which the caller is told Busy and keeps its values.
  static constexpr int kDefaultLockWaitMs = 2000;

  StoreDatabase() = default;
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  // How long a statement waits for another connection's lock; applies from the next open().
  void setLockWait(int milliseconds) { lockWaitMs_ = milliseconds; }

  // Opens or creates the file in WAL mode, checks it and reads every entry into `entries`.
  // The path is taken literally; give an absolute one so SQLite never reads it as a URI. A new
  // file is made readable by its owner only, and SQLite gives its side files the same mode.
  // On anything but Ok the connection is closed again.
  StoreStatus open(const std::string& path, ValueDict& entries);
  // Also releases a file that has been deleted or replaced without touching what now lies at
  // its name.
  void close();
  bool isOpen() const { return db_ != nullptr; }

  // True when the name the file was opened by no longer leads to it: deleted, renamed away or
  // replaced. Writes would still go to the old file, where nobody will ever read them.
  bool isDetached() const;

  // Writes all entries in one durable transaction, or none of them. Bools are kept as the
  // integers 0 and 1; only bool, int and string values are written.
  StoreStatus write(const ValueDict& entries);

  // What went wrong last, for the log.
  const std::string& lastError() const { return lastError_; }

 private:
  StoreStatus prepareSchema();
  StoreStatus checkIntegrity();
  StoreStatus readEntries(ValueDict& entries);
  StoreStatus fail(int resultCode, const char* what);
  StoreStatus execute(const char* sql, const char* what);
  void rememberFiles(const std::string& path);
  void closeDetached();

  sqlite3* db_ = nullptr;
  int lockWaitMs_ = kDefaultLockWaitMs;
  std::string lastError_;
  // The name opened and what it and SQLite's side files (named after the file a symbolic link
  // leads to) were then.
  std::string path_;
  std::string sideFileBase_;
  FileIdentity file_;
  FileIdentity wal_;
  FileIdentity shm_;
};

}  // namespace engine
