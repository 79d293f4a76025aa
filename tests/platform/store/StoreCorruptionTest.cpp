// Files SQLite cannot read are kept aside, never deleted, and the game goes on with a fresh
// store.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/store/CorruptStoreFile.h"
#include "engine/platform/store/UserDefault.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace storetest {
namespace {

using engine::UserDefault;
using ::testing::ElementsAre;

constexpr size_t kPageSize = 4096;  // SQLite's default, which the store keeps

// Enough values for the file to span many pages, so damage can hit data and not only slack.
void writeValidStore(const std::string& path) {
  UserDefault store;
  ASSERT_TRUE(store.open(path));
  for (int i = 0; i < 200; ++i) {
    store.setStringForKey("page." + std::to_string(i), std::string(100, 'a' + i % 26));
  }
  store.close();
  ASSERT_GT(std::filesystem::file_size(path), 8 * kPageSize);
}

void overwrite(const std::string& path, size_t from, size_t to) {
  std::string bytes = readBytes(path);
  ASSERT_LE(to, bytes.size());
  bytes.replace(from, to - from, randomBytes(to - from, 7));
  writeBytes(path, bytes);
}

// Leaves one more value in the WAL only, as a crash right after a save does.
void addUncheckpointedValue(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  EXPECT_EQ(sqlite3_exec(db, "INSERT INTO entries VALUES ('late', 'only in the WAL')", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
}

void writeJunkCompanions(const std::string& path) {
  for (const char* suffix : {"-journal", "-shm", "-wal"}) {
    writeBytes(path + suffix, randomBytes(512, 3));
  }
}

// "progress.db.corrupt-" and a UTC stamp such as 20240518T101500Z, nothing after it.
bool isKeptMainFile(const std::string& name) {
  const std::string prefix = "progress.db.corrupt-";
  const std::string stampShape = "ddddddddTddddddZ";  // d: any digit
  if (name.size() != prefix.size() + stampShape.size() || name.rfind(prefix, 0) != 0) {
    return false;
  }
  for (size_t i = 0; i < stampShape.size(); ++i) {
    const char c = name[prefix.size() + i];
    if (stampShape[i] == 'd' ? (c < '0' || c > '9') : c != stampShape[i]) return false;
  }
  return true;
}

// The one moved-aside main file among `files`, or "" when there is none or more than one.
std::string keptFileIn(const std::vector<std::string>& files) {
  std::string kept;
  for (const std::string& name : files) {
    if (!isKeptMainFile(name)) continue;
    if (!kept.empty()) return std::string();
    kept = name;
  }
  return kept;
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) {
  *out << damage.name;
}

class StoreDamage : public StoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(StoreDamage, IsKeptAsideAndReplacedByAFreshStore) {
  const std::string path = pathOf("progress.db");
  GetParam().apply(path);
  const std::vector<std::string> damagedSet = folderContents();
  std::vector<std::string> damagedBytes;
  for (const std::string& name : damagedSet)
    damagedBytes.push_back(readBytes(pathOf(name)));
  trace_.events.clear();

  {
    UserDefault store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(storeWarnings(), 1u);
    EXPECT_EQ(store.getStringForKey("page.0", "default"), "default");
    store.setIntegerForKey("pages.read", 3);
  }

  // Every file of the damaged set sits under the new name, as it was. The -shm is only an
  // index SQLite rebuilds from the WAL, so its bytes may change, and SQLite may have added an
  // empty WAL and index of its own while looking; those move along too.
  const std::vector<std::string> files = folderContents();
  const std::string keptAs = keptFileIn(files);
  ASSERT_FALSE(keptAs.empty()) << ::testing::PrintToString(files);
  for (const std::string& name : files) {
    EXPECT_TRUE(name == "progress.db" || name.rfind(keptAs, 0) == 0) << name;
  }
  for (size_t i = 0; i < damagedSet.size(); ++i) {
    const std::string suffix = damagedSet[i].substr(std::string("progress.db").size());
    SCOPED_TRACE(damagedSet[i]);
    ASSERT_TRUE(std::filesystem::exists(pathOf(keptAs + suffix)));
    if (suffix != "-shm") {
      EXPECT_EQ(readBytes(pathOf(keptAs + suffix)), damagedBytes[i]);
    }
  }

  UserDefault reopened;
  ASSERT_TRUE(reopened.open(path));
  EXPECT_EQ(reopened.getIntegerForKey("pages.read", 0), 3);
  EXPECT_EQ(storeWarnings(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Store, StoreDamage,
                         ::testing::Values(Damage{"RandomBytes",
                                                  [](const std::string& path) {
                                                    writeBytes(path, randomBytes(8192, 1));
                                                  }},
                                           Damage{"RandomBytesWithCompanions",
                                                  [](const std::string& path) {
                                                    writeBytes(path, randomBytes(8192, 2));
                                                    writeJunkCompanions(path);
                                                  }},
                                           Damage{"TruncatedDatabase",
                                                  [](const std::string& path) {
                                                    writeValidStore(path);
                                                    std::filesystem::resize_file(
                                                        path, std::filesystem::file_size(path) / 2);
                                                  }},
                                           Damage{"GarbagePagesAfterAValidHeader",
                                                  [](const std::string& path) {
                                                    writeValidStore(path);
                                                    overwrite(path, kPageSize,
                                                              std::filesystem::file_size(path));
                                                  }},
                                           Damage{"GarbagePagesWithAWalHoldingTheLatestSave",
                                                  [](const std::string& path) {
                                                    writeValidStore(path);
                                                    addUncheckpointedValue(path);
                                                    overwrite(path, kPageSize,
                                                              std::filesystem::file_size(path));
                                                  }},
                                           Damage{"GarbageSchemaAfterAValidHeader",
                                                  [](const std::string& path) {
                                                    writeValidStore(path);
                                                    overwrite(path, 100, kPageSize);
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

class StoreCorruption : public StoreTest {};

TEST_F(StoreCorruption, AnEmptyFileIsAFreshStoreNotADamagedOne) {
  const std::string path = pathOf("progress.db");
  writeBytes(path, "");
  UserDefault store;
  ASSERT_TRUE(store.open(path));
  store.close();
  EXPECT_THAT(folderContents(), ElementsAre("progress.db"));
  EXPECT_EQ(storeWarnings(), 0u);
}

// Damage that appears while the game runs shows up on the next save: the file is kept aside
// and everything the session knows goes into the fresh one.
TEST_F(StoreCorruption, DamageFoundWhileSavingKeepsTheSessionsValues) {
  const std::string path = pathOf("progress.db");
  writeValidStore(path);
  UserDefault store;
  ASSERT_TRUE(store.open(path));

  // The entries table's pages turn to junk. A second connection's write then makes the
  // store's connection drop its page cache and read the junk from disk.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  overwrite(path, kPageSize, std::filesystem::file_size(path));
  EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE nudge (x)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  store.setIntegerForKey("pages.read", 9);
  store.flush();
  EXPECT_EQ(storeWarnings(), 1u);
  store.close();

  UserDefault reopened;
  ASSERT_TRUE(reopened.open(path));
  EXPECT_EQ(reopened.getIntegerForKey("pages.read", 0), 9);
  EXPECT_EQ(reopened.getStringForKey("page.199", ""), std::string(100, 'a' + 199 % 26));
  reopened.close();
  EXPECT_NE(keptFileIn(folderContents()), "") << ::testing::PrintToString(folderContents());
}

TEST_F(StoreCorruption, NamesForKeptFilesAreUtcAndNeverReused) {
  const std::string path = pathOf("progress.db");
  const std::string first = engine::corruptStoreName(path, 0);
  EXPECT_EQ(first, path + ".corrupt-19700101T000000Z");
  writeBytes(first + "-wal", "an earlier damaged file's journal");
  const std::string second = engine::corruptStoreName(path, 0);
  EXPECT_EQ(second, first + ".1");
  writeBytes(second, "another");
  EXPECT_EQ(engine::corruptStoreName(path, 0), first + ".2");
}

}  // namespace
}  // namespace storetest
