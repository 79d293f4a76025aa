#pragma once
// One SQLite connection to a store file and the little SQL the store needs. It tells apart a
// file SQLite cannot read (corrupt, not a database) from one it cannot use at all (no
// permission, no space), because the store treats the two differently: the first is moved
// aside and replaced, the second leaves the game on memory.

#include <string>

#include "engine/core/Value.h"

struct sqlite3;

namespace engine {

enum class StoreStatus { Ok, Corrupt, Failed };

class StoreDatabase {
 public:
  StoreDatabase() = default;
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  // Opens or creates the file in WAL mode, checks it and reads every entry into `entries`.
  // The path is taken literally; give an absolute one so SQLite never reads it as a URI.
  // On anything but Ok the connection is closed again.
  StoreStatus open(const std::string& path, ValueDict& entries);
  void close();
  bool isOpen() const { return db_ != nullptr; }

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

  sqlite3* db_ = nullptr;
  std::string lastError_;
};

}  // namespace engine
