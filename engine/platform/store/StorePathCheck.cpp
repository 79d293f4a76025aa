/*
 * Judges a file by leading bytes its caller has already read, leaving `what` untouched when they
 * pass.
 */
#include "engine/platform/store/StorePathCheck.h"

#include <cstring>

namespace engine {

StorePathKind kindOfHeader(const char* header, std::size_t got, std::string& what) {
  static const char kMagic[] = "SQLite format 3";  // and its terminating zero
  static_assert(sizeof kMagic == kSqliteHeaderBytes, "the header read is SQLite's magic string");
  // All 16 bytes are compared whatever `got` is, so a 7-byte file fails on the zero padding.
  if (got == 0 || std::memcmp(header, kMagic, sizeof kMagic) == 0) {
    return StorePathKind::Database;
  }
  what = "not an SQLite database";
  return StorePathKind::NotADatabase;
}

}  // namespace engine
