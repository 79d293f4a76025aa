#include "engine/platform/store/StoreDatabase.h"

#include <sqlite3.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"
#include "engine/platform/store/CorruptStoreFile.h"
#include "engine/platform/store/PrivateFiles.h"
#include "engine/platform/store/StorePathCheck.h"

namespace engine {
namespace {

constexpr const char* kTag = "UserDefault";
constexpr int kLockPollMs = 5;

bool isCorruption(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool isLockedByAnother(int resultCode) {
  const int primary = resultCode & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Finalizes on every path out, so an early return never leaks a statement (which would also
// keep close() from releasing the file).
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    prepareResult_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  int prepareResult() const { return prepareResult_; }
  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int prepareResult_ = SQLITE_OK;
};

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  const int bytes = sqlite3_column_bytes(statement, column);
  return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

int bindValue(sqlite3_stmt* statement, int index, const Value& value) {
  switch (value.type()) {
    case Value::Type::Bool:
      return sqlite3_bind_int(statement, index, value.asBool() ? 1 : 0);
    case Value::Type::Int:
      return sqlite3_bind_int64(statement, index, value.asInt());
    default: {
      const std::string text = value.asString();
      return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT);
    }
  }
}

bool isStorable(const Value& value) {
  return value.type() == Value::Type::Bool || value.type() == Value::Type::Int ||
         value.type() == Value::Type::String;
}

}  // namespace

StoreDatabase::~StoreDatabase() {
  close();
}

void StoreDatabase::close() {
  if (!db_) return;
  if (isDetached()) {
    closeDetached();
    return;
  }
  // Every statement is finalized by now, so this really closes (and checkpoints the WAL).
  sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
}

bool StoreDatabase::isDetached() const {
  return db_ && !path_.empty() && FileIdentity::of(path_) != file_;
}

void StoreDatabase::closeDetached() {
  // Saves since the last checkpoint sit in the WAL under the old name; folded into the file
  // itself, a store renamed away holds everything wherever it went.
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  const std::string walName = sideFileBase_ + "-wal";
  const std::string shmName = sideFileBase_ + "-shm";
  // The last connection to close deletes the side files by name. Once they are not this
  // file's any more they belong to whatever store now has the name, and must be left alone.
  if (FileIdentity::of(walName) != wal_ || FileIdentity::of(shmName) != shm_) {
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  // Still there when another copy of the game still has the old file open.
  std::vector<std::string> leftOver;
  if (wal_.exists && FileIdentity::of(walName) == wal_) leftOver.push_back("-wal");
  if (shm_.exists && FileIdentity::of(shmName) == shm_) leftOver.push_back("-shm");
  if (!leftOver.empty()) moveDetachedSideFilesAside(sideFileBase_, leftOver);
  path_.clear();
}

void StoreDatabase::rememberFiles(const std::string& path) {
  path_ = path;
  file_ = FileIdentity::of(path);
  const char* resolved = sqlite3_db_filename(db_, "main");
  sideFileBase_ = resolved && *resolved ? resolved : path;
  wal_ = FileIdentity::of(sideFileBase_ + "-wal");
  shm_ = FileIdentity::of(sideFileBase_ + "-shm");
}

StoreStatus StoreDatabase::fail(int resultCode, const char* what) {
  const char* message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(resultCode);
  lastError_ = stringFormat("%s: %s (%d)", what, message, resultCode);
  if (isLockedByAnother(resultCode)) return StoreStatus::Busy;
  if (!isCorruption(resultCode)) return StoreStatus::Failed;
  // The damaged set of files is about to be moved aside as it is: closing must neither fold
  // the WAL into the damaged file nor delete it.
  if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return StoreStatus::Corrupt;
}

StoreStatus StoreDatabase::execute(const char* sql, const char* what) {
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? StoreStatus::Ok : fail(rc, what);
}

StoreStatus StoreDatabase::open(const std::string& path, ValueDict& entries) {
  close();
  entries.clear();
  lastError_.clear();
  std::string found;
  switch (inspectStorePath(path, found)) {
    case StorePathKind::NotAFile:
    case StorePathKind::NotADatabase:
      lastError_ = "open: " + found;
      return StoreStatus::Corrupt;
    case StorePathKind::Missing:
      // Made here rather than by SQLite, which would make it readable by everyone; its side
      // files take their mode from it. Where it cannot be made, SQLite says why below.
      createPrivateFileIfMissing(path);
      break;
    case StorePathKind::Database:
    case StorePathKind::Unreadable:
      break;
  }
  const int rc =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  StoreStatus status = StoreStatus::Ok;
  if (rc != SQLITE_OK) {
    status = fail(rc, "open");
  } else if (sqlite3_db_readonly(db_, "main") == 1) {
    lastError_ = "open: the file is read-only";
    status = StoreStatus::Failed;
  } else {
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game on the same folder holds the lock while it saves.
    sqlite3_busy_timeout(db_, lockWaitMs_);
    // Until the file has passed its checks, closing leaves the WAL alone (see fail()).
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    status = prepareSchema();
    if (status == StoreStatus::Ok) status = checkIntegrity();
    if (status == StoreStatus::Ok) status = readEntries(entries);
    if (status == StoreStatus::Ok) {
      sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
      rememberFiles(path);
    }
  }
  if (status != StoreStatus::Ok) {
    entries.clear();
    close();
  }
  return status;
}

StoreStatus StoreDatabase::prepareSchema() {
  // SQLite only looks at the file on the first statement, so this is where a file that is no
  // database at all shows up.
  {
    Statement journal(db_, "PRAGMA journal_mode=WAL");
    if (journal.prepareResult() != SQLITE_OK) return fail(journal.prepareResult(), "journal");
    int rc = sqlite3_step(journal.get());
    // Turning a new file to WAL takes an exclusive lock that SQLite does not wait for: two
    // copies of the game starting on an empty folder would turn each other away.
    for (int waited = 0; isLockedByAnother(rc) && waited < lockWaitMs_; waited += kLockPollMs) {
      sqlite3_reset(journal.get());
      sqlite3_sleep(kLockPollMs);
      rc = sqlite3_step(journal.get());
    }
    if (rc != SQLITE_ROW) return fail(rc, "journal");
    const std::string mode = columnText(journal.get(), 0);
    // Without WAL the store still works, only commits cost more; not worth failing over.
    if (mode != "wal") ENGINE_LOGW(kTag, "WAL journal unavailable, using \"%s\"", mode.c_str());
  }
  // FULL syncs every commit: a flushed value survives a power cut, not only a crash.
  StoreStatus status = execute("PRAGMA synchronous=FULL", "synchronous");
  if (status != StoreStatus::Ok) return status;
  return execute(
      "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) "
      "WITHOUT ROWID",
      "create table");
}

StoreStatus StoreDatabase::checkIntegrity() {
  // The store is a few pages, so checking all of them costs nothing and finds damage now
  // rather than in the middle of a save.
  Statement check(db_, "PRAGMA quick_check");
  if (check.prepareResult() != SQLITE_OK) return fail(check.prepareResult(), "quick_check");
  const int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return fail(rc, "quick_check");
  const std::string verdict = columnText(check.get(), 0);
  if (verdict != "ok") {
    lastError_ = "quick_check: " + verdict;
    return StoreStatus::Corrupt;
  }
  return StoreStatus::Ok;
}

StoreStatus StoreDatabase::readEntries(ValueDict& entries) {
  Statement select(db_, "SELECT key, value FROM entries");
  if (select.prepareResult() != SQLITE_OK) return fail(select.prepareResult(), "read");
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = columnText(select.get(), 0);
    // Another tool may have put reals or blobs here; the game never reads them, so they are
    // left in the file untouched and the game sees its defaults. Each value is made in its
    // place in the list: moving a freshly made Value in is where GCC's optimiser loses track
    // of which alternative it holds and warns of an uninitialised read that cannot happen.
    switch (sqlite3_column_type(select.get(), 1)) {
      case SQLITE_INTEGER:
        entries.emplace_back(
            std::piecewise_construct, std::forward_as_tuple(std::move(key)),
            std::forward_as_tuple(static_cast<int64_t>(sqlite3_column_int64(select.get(), 1))));
        break;
      case SQLITE_TEXT:
        entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(key)),
                             std::forward_as_tuple(columnText(select.get(), 1)));
        break;
      default:
        break;
    }
  }
  return rc == SQLITE_DONE ? StoreStatus::Ok : fail(rc, "read");
}

StoreStatus StoreDatabase::write(const ValueDict& entries) {
  if (!db_) {
    lastError_ = "write: no open file";
    return StoreStatus::Failed;
  }
  if (entries.empty()) return StoreStatus::Ok;
  StoreStatus status = execute("BEGIN IMMEDIATE", "begin");
  if (status != StoreStatus::Ok) return status;
  {
    Statement insert(db_, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)");
    int rc = insert.prepareResult();
    if (rc != SQLITE_OK) status = fail(rc, "prepare write");
    for (size_t i = 0; status == StoreStatus::Ok && i < entries.size(); ++i) {
      const auto& [key, value] = entries[i];
      if (!isStorable(value)) continue;
      rc = sqlite3_bind_text(insert.get(), 1, key.data(), static_cast<int>(key.size()),
                             SQLITE_TRANSIENT);
      if (rc == SQLITE_OK) rc = bindValue(insert.get(), 2, value);
      if (rc == SQLITE_OK) rc = sqlite3_step(insert.get());
      if (rc != SQLITE_DONE) status = fail(rc, "write");
      sqlite3_reset(insert.get());
    }
  }
  if (status == StoreStatus::Ok) status = execute("COMMIT", "commit");
  // A failed COMMIT may leave the transaction open; roll back so the next try starts clean.
  if (status != StoreStatus::Ok && !sqlite3_get_autocommit(db_)) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return status;
}

}  // namespace engine
