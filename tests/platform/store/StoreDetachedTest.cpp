// The store deleted, renamed or replaced while the game runs: the next save notices that the
// name no longer leads to the file the game has open, and the store then under the name gets
// everything the session knows, instead of the saves going on into a file nobody will read.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/store/UserDefault.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace storetest {
namespace {

namespace fs = std::filesystem;
using engine::UserDefault;

void writeOtherStore(const std::string& path) {
  UserDefault other;
  ASSERT_TRUE(other.open(path));
  other.setStringForKey("other.file", "kept");
  other.setIntegerForKey("saved.before", 99);
}

struct Loss {
  const char* name;
  std::function<void(const std::string& path)> apply;
  // Checks on the folder afterwards, beyond the session's values being in the store.
  std::function<void(const std::string& path)> check = [](const std::string&) {};
  size_t warnings = 1;
};

void PrintTo(const Loss& c, std::ostream* out) {
  *out << c.name;
}

class StoreDetached : public StoreTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(StoreDetached, TheNextSaveWritesEverythingToTheStoreUnderTheName) {
  const std::string path = pathOf("progress.db");
  UserDefault store;
  ASSERT_TRUE(store.open(path));
  store.setIntegerForKey("saved.before", 1);
  store.setStringForKey("read_shibuya_12", "1");
  store.flush();

  GetParam().apply(path);
  store.setIntegerForKey("saved.after", 2);
  store.flush();
  EXPECT_EQ(storeWarningsSaying("was deleted or replaced"), 1u);
  EXPECT_EQ(storeWarnings(), GetParam().warnings);
  store.setIntegerForKey("saved.later", 3);
  store.close();
  EXPECT_EQ(storeWarnings(), GetParam().warnings);

  UserDefault reopened;
  ASSERT_TRUE(reopened.open(path));
  EXPECT_EQ(reopened.getStringForKey("read_shibuya_12", ""), "1");
  EXPECT_EQ(reopened.getIntegerForKey("saved.after", 0), 2);
  EXPECT_EQ(reopened.getIntegerForKey("saved.later", 0), 3);
  reopened.close();
  GetParam().check(path);
  EXPECT_EQ(storeWarnings(), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreDetached,
    ::testing::Values(
        Loss{"Deleted", [](const std::string& path) { fs::remove(path); }},
        Loss{"DeletedWithItsSideFiles",
             [](const std::string& path) {
               for (const char* suffix : {"", "-wal", "-shm"})
                 fs::remove(path + suffix);
             }},
        Loss{"TheWholeFolderDeleted",
             [](const std::string& path) { fs::remove_all(fs::path(path).parent_path()); }},
        // The file taken away still holds what was saved into it before, WAL and all.
        Loss{"RenamedAway", [](const std::string& path) { fs::rename(path, path + ".backup"); },
             [](const std::string& path) {
               UserDefault away;
               ASSERT_TRUE(away.open(path + ".backup"));
               EXPECT_EQ(away.getIntegerForKey("saved.before", 0), 1);
               EXPECT_EQ(away.getIntegerForKey("saved.after", 0), 0);
             }},
        // A store put in its place (a backup brought back, say) keeps its own keys; for a key
        // both have, the one under the name wins unless the session has written it since.
        Loss{"ReplacedByAnotherStore",
             [](const std::string& path) {
               writeOtherStore(path + ".other");
               fs::rename(path + ".other", path);
             },
             [](const std::string& path) {
               UserDefault now;
               ASSERT_TRUE(now.open(path));
               EXPECT_EQ(now.getStringForKey("other.file", ""), "kept");
               EXPECT_EQ(now.getIntegerForKey("saved.before", 0), 99);
             }},
        // Junk in its place is kept aside like any damaged store.
        Loss{"ReplacedByJunk",
             [](const std::string& path) {
               writeBytes(path + ".junk", randomBytes(8192, 5));
               fs::rename(path + ".junk", path);
             },
             [](const std::string& path) {
               size_t kept = 0;
               for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
                 if (entry.path().filename().string().rfind("progress.db.corrupt-", 0) == 0) ++kept;
               }
               EXPECT_EQ(kept, 1u);
             },
             2}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing new to save, and the store went away: quitting still puts it back.
TEST_F(StoreDetached, QuittingWithNothingNewStillPutsTheStoreBack) {
  const std::string path = pathOf("progress.db");
  UserDefault store;
  ASSERT_TRUE(store.open(path));
  store.setIntegerForKey("pages.read", 4);
  store.flush();
  fs::remove(path);
  store.close();

  UserDefault reopened;
  ASSERT_TRUE(reopened.open(path));
  EXPECT_EQ(reopened.getIntegerForKey("pages.read", 0), 4);
  EXPECT_EQ(storeWarningsSaying("was deleted or replaced"), 1u);
}

}  // namespace
}  // namespace storetest
