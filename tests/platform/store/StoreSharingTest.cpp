// Two copies of the game on one data folder: each one's saves reach the file, whichever copy
// holds SQLite's lock at the moment, and neither puts back what the other has changed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/store/UserDefault.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace storetest {
namespace {

using engine::UserDefault;
using ::testing::ContainerEq;

constexpr int kCopies = 2;
constexpr int kSavesPerCopy = 100;

std::string pageKey(int copy, int page) {
  return "copy" + std::to_string(copy) + ".page" + std::to_string(page);
}

int sharedValue(int copy, int save) {
  return (copy + 1) * 1000 + save;
}

enum ChildExit { kSaved = 0, kNoFile = 3, kWarned = 4 };

// Both copies start on an empty folder (and race to make the file) or on a store an earlier
// run left.
struct SharingCase {
  const char* name;
  bool existingStore;
};

void PrintTo(const SharingCase& c, std::ostream* out) {
  *out << c.name;
}

class StoreSharing : public StoreTest, public ::testing::WithParamInterface<SharingCase> {
 protected:
  // Runs in a child only; never returns. Waits on `start` so both copies open the store and
  // save into it at the same time.
  [[noreturn]] void playAndQuit(int copy, int start) {
    char ignored;
    if (read(start, &ignored, 1) < 0) _exit(2);
    trace_.events.clear();
    UserDefault store;
    if (!store.open(pathOf("progress.db"))) _exit(kNoFile);
    for (int save = 0; save < kSavesPerCopy; ++save) {
      store.setBoolForKey(pageKey(copy, save), true);
      store.setIntegerForKey("shared", sharedValue(copy, save));
      store.flush();
    }
    store.close();
    _exit(storeWarnings() == 0 ? kSaved : kWarned);
  }
};

TEST_P(StoreSharing, TwoCopiesSavingAtOnceBothKeepEverySave) {
  if (GetParam().existingStore) {
    UserDefault earlier;
    ASSERT_TRUE(earlier.open(pathOf("progress.db")));
    earlier.setStringForKey("earlier.run", "kept");
  }
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t children[kCopies];
  for (int copy = 0; copy < kCopies; ++copy) {
    children[copy] = fork();
    ASSERT_NE(children[copy], -1);
    if (children[copy] == 0) {
      close(start[1]);
      playAndQuit(copy, start[0]);
    }
  }
  close(start[0]);
  close(start[1]);  // both copies start now

  for (int copy = 0; copy < kCopies; ++copy) {
    int status = 0;
    ASSERT_EQ(waitpid(children[copy], &status, 0), children[copy]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == kSaved)
        << "copy " << copy << " status " << status << " (3: no file, 4: warned)";
  }

  UserDefault store;
  ASSERT_TRUE(store.open(pathOf("progress.db")));
  for (int copy = 0; copy < kCopies; ++copy) {
    int missing = 0;
    for (int save = 0; save < kSavesPerCopy; ++save) {
      if (!store.getBoolForKey(pageKey(copy, save), false)) ++missing;
    }
    EXPECT_EQ(missing, 0) << "copy " << copy;
  }
  // The copy that saved last wins, and what it saved last is its final value.
  const int shared = store.getIntegerForKey("shared", 0);
  EXPECT_TRUE(shared == sharedValue(0, kSavesPerCopy - 1) ||
              shared == sharedValue(1, kSavesPerCopy - 1))
      << shared;
  if (GetParam().existingStore) {
    EXPECT_EQ(store.getStringForKey("earlier.run", ""), "kept");
  }
}

INSTANTIATE_TEST_SUITE_P(Store, StoreSharing,
                         ::testing::Values(SharingCase{"FreshFolder", false},
                                           SharingCase{"ExistingStore", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two copies in turns, in one process: what each saves, and when, decides what the file holds.
struct Step {
  enum Kind { Set, Save, Quit, DeleteFile } kind;
  int copy;
  const char* key = "";
  int value = 0;
};

struct TurnsCase {
  const char* name;
  std::vector<Step> steps;
  std::map<std::string, int> expected;
};

void PrintTo(const TurnsCase& c, std::ostream* out) {
  *out << c.name;
}

class StoreSharingTurns : public StoreTest, public ::testing::WithParamInterface<TurnsCase> {};

TEST_P(StoreSharingTurns, EachCopysSavesEndUpInTheFile) {
  const std::string path = pathOf("progress.db");
  {
    UserDefault earlier;
    ASSERT_TRUE(earlier.open(path));
    earlier.setIntegerForKey("k", 0);
  }
  std::unique_ptr<UserDefault> copies[2];
  for (auto& copy : copies) {
    copy = std::make_unique<UserDefault>();
    ASSERT_TRUE(copy->open(path));
  }
  for (const Step& step : GetParam().steps) {
    UserDefault& copy = *copies[step.copy];
    switch (step.kind) {
      case Step::Set:
        copy.setIntegerForKey(step.key, step.value);
        break;
      case Step::Save:
        copy.flush();
        break;
      case Step::Quit:
        copy.close();
        break;
      case Step::DeleteFile:
        std::filesystem::remove(path);
        break;
    }
  }
  for (auto& copy : copies)
    copy.reset();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  std::map<std::string, int> stored;
  sqlite3_stmt* select = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM entries", -1, &select, nullptr),
            SQLITE_OK);
  while (sqlite3_step(select) == SQLITE_ROW) {
    stored[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
        sqlite3_column_int(select, 1);
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  EXPECT_THAT(stored, ContainerEq(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreSharingTurns,
    ::testing::Values(
        TurnsCase{"DifferentKeys",
                  {{Step::Set, 0, "a", 1},
                   {Step::Set, 1, "b", 2},
                   {Step::Save, 0},
                   {Step::Save, 1},
                   {Step::Quit, 0},
                   {Step::Quit, 1}},
                  {{"k", 0}, {"a", 1}, {"b", 2}}},
        TurnsCase{"TheSameKeyGoesToTheLastToSave",
                  {{Step::Set, 0, "k", 1},
                   {Step::Set, 1, "k", 2},
                   {Step::Save, 1},
                   {Step::Save, 0},
                   {Step::Quit, 1},
                   {Step::Quit, 0}},
                  {{"k", 1}}},
        TurnsCase{
            "UnsavedWritesGoAtQuit",
            {{Step::Set, 0, "k", 1}, {Step::Set, 1, "k", 2}, {Step::Quit, 1}, {Step::Quit, 0}},
            {{"k", 1}}},
        // Both copies read k = 0 at start; the one that never set it must not put 0 back.
        TurnsCase{"AKeyACopyNeverSetKeepsTheOthersValue",
                  {{Step::Set, 1, "k", 5},
                   {Step::Save, 1},
                   {Step::Set, 0, "other", 1},
                   {Step::Save, 0},
                   {Step::Quit, 0},
                   {Step::Quit, 1}},
                  {{"k", 5}, {"other", 1}}},
        // The first copy to save after the deletion makes a fresh file; the other one finds it
        // and adds what it knows that the fresh file lacks, without undoing the first one's k.
        TurnsCase{"AFileDeletedUnderBothCopies",
                  {{Step::Set, 0, "a", 1},
                   {Step::Save, 0},
                   {Step::DeleteFile, 0},
                   {Step::Set, 1, "k", 2},
                   {Step::Save, 1},
                   {Step::Set, 0, "a2", 3},
                   {Step::Save, 0},
                   {Step::Quit, 0},
                   {Step::Quit, 1}},
                  {{"k", 2}, {"a", 1}, {"a2", 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program keeps the file locked for longer than a save waits: nothing is lost, the
// player is told, and the values go with the next save once the lock is gone.
enum class Locked { AtOpen, AtSave, AtQuit };

struct LockCase {
  const char* name;
  Locked when;
  const char* warning;
};

void PrintTo(const LockCase& c, std::ostream* out) {
  *out << c.name;
}

// Another connection's transaction, until released: the whole file, readers included, when
// nothing else has it open; else the right to write.
class FileLock {
 public:
  enum Kind { WholeFile, Writing };
  FileLock(const std::string& path, Kind kind) {
    EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
    const char* sql =
        kind == WholeFile ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE";
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  ~FileLock() { release(); }
  void release() {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
};

class StoreSharingLock : public StoreTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(StoreSharingLock, ValuesAreKeptUntilTheLockIsGone) {
  const std::string path = pathOf("progress.db");
  { UserDefault().open(path); }
  const Locked when = GetParam().when;
  std::unique_ptr<FileLock> lock;
  UserDefault store;
  store.setLockWait(20);

  if (when == Locked::AtOpen) lock = std::make_unique<FileLock>(path, FileLock::WholeFile);
  EXPECT_EQ(store.open(path), when != Locked::AtOpen);
  store.setIntegerForKey("pages.read", 7);
  if (when == Locked::AtQuit) {
    lock = std::make_unique<FileLock>(path, FileLock::Writing);
    store.close();
  } else {
    if (when == Locked::AtSave) lock = std::make_unique<FileLock>(path, FileLock::Writing);
    store.flush();
    EXPECT_EQ(store.getIntegerForKey("pages.read", 0), 7);
  }
  EXPECT_EQ(storeWarnings(), 1u);
  EXPECT_EQ(storeWarningsSaying(GetParam().warning), 1u);

  lock->release();
  // After a failed quit the values wait for the next open; otherwise for the next save.
  if (when == Locked::AtQuit) {
    EXPECT_TRUE(store.open(path));
  } else {
    store.flush();
  }
  EXPECT_TRUE(store.isPersistent());
  store.close();
  EXPECT_EQ(storeWarnings(), 1u);

  UserDefault reopened;
  ASSERT_TRUE(reopened.open(path));
  EXPECT_EQ(reopened.getIntegerForKey("pages.read", 0), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreSharingLock,
    ::testing::Values(LockCase{"AtOpen", Locked::AtOpen, "is locked by another program"},
                      LockCase{"AtSave", Locked::AtSave, "they go with the next save"},
                      LockCase{"AtQuit", Locked::AtQuit, "could not be saved"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace storetest
