/*
 * Turns the marks in a player's store into a set of pages: a row of the entries table counts when
 * its value reads as set and its key parses into a known situation and a page number. Other rows
 * are passed over without a message. A failure to open, query or finish reading gives nullopt and
 * a message, not a partial set.
 */
#include "tools/storycheck/ReadProgress.h"

#include <sqlite3.h>

#include <filesystem>

#include "app/Catalogue.h"

namespace storycheck {
namespace {

// Marks are written as booleans, which the store keeps as the integers 0 and 1; text is
// taken the way the store reads a boolean back.
bool isSet(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER:
      return sqlite3_column_int64(row, column) != 0;
    case SQLITE_FLOAT:
      return sqlite3_column_double(row, column) != 0.0;
    case SQLITE_TEXT: {
      const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(row, column)));
      return text == "true" || text == "YES" || text == "yes" || text == "1";
    }
    default:
      return false;
  }
}

}  // namespace

std::optional<PageRef> pageOfReadKey(const std::string& key) {
  const std::string prefix = "read_";
  if (key.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  for (int i = 0; i < kSituationCount; ++i) {
    const std::string head = prefix + situationName(i) + "_";
    // A key that ends right after the head is turned away here, so std::stoi below is not handed
    // an empty text.
    if (key.size() <= head.size() || key.compare(0, head.size(), head) != 0) continue;
    const std::string digits = key.substr(head.size());
    // Six digits at most keep std::stoi inside int. Other text only moves on to the next
    // situation, since one name may begin another: were there a "sky" beside "sky_tree",
    // "read_sky_tree_3" would leave "tree_3" for the first and "3" for the second.
    if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    return PageRef(situationName(i), std::stoi(digits));
  }
  return std::nullopt;
}

std::optional<std::set<PageRef>> readProgress(const std::string& storePath, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(storePath, ec)) {
    error = storePath + ": no such store file";
    return std::nullopt;
  }
  // Absolute, so that SQLite never takes the name for a URI.
  const std::string path = std::filesystem::absolute(storePath, ec).string();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    error = storePath + ": cannot be opened: " + (db ? sqlite3_errmsg(db) : "out of memory");
    // SQLite can hand back a handle even when opening fails, so it is closed here too, after its
    // message is copied; closing a null handle does nothing.
    sqlite3_close(db);
    return std::nullopt;
  }
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &select, nullptr) != SQLITE_OK) {
    error = storePath + ": is not a store of the game: " + sqlite3_errmsg(db);
    sqlite3_close(db);
    return std::nullopt;
  }
  std::set<PageRef> read;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(select)) == SQLITE_ROW) {
    const unsigned char* key = sqlite3_column_text(select, 0);
    if (!key || !isSet(select, 1)) continue;
    if (auto page = pageOfReadKey(reinterpret_cast<const char*>(key))) read.insert(*page);
  }
  // The message belongs to the connection, so it is taken before the statement and the handle are
  // released.
  if (step != SQLITE_DONE) error = storePath + ": reading stopped early: " + sqlite3_errmsg(db);
  sqlite3_finalize(select);
  sqlite3_close(db);
  if (step != SQLITE_DONE) return std::nullopt;
  return read;
}

}  // namespace storycheck
