// The player's progress is nobody else's business: folders the store makes are its owner's
// only, and so are the store and its side files; a folder that was there keeps its mode.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/platform/store/UserDefault.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace storetest {
namespace {

namespace fs = std::filesystem;
using engine::UserDefault;

// The usual umask, which leaves what is made without a mode of its own readable by everyone.
class UsualUmask {
 public:
  UsualUmask() : saved_(umask(022)) {}
  ~UsualUmask() { umask(saved_); }

 private:
  mode_t saved_;
};

unsigned modeOf(const std::string& path) {
  struct stat found {};
  EXPECT_EQ(stat(path.c_str(), &found), 0) << path;
  return found.st_mode & 07777;
}

class StoreFileModes : public StoreTest {};

TEST_F(StoreFileModes, WhatTheStoreMakesIsItsOwnersOnly) {
  UsualUmask umask;
  fs::create_directories(pathOf("players"));
  fs::permissions(pathOf("players"), fs::perms(0755));
  writeBytes(pathOf("players/damaged.db"), randomBytes(4096, 9));

  // Open together, so every side file is there to look at.
  UserDefault made, inPlayers, replacing;
  ASSERT_TRUE(made.open(pathOf("made/deeper/progress.db")));
  ASSERT_TRUE(inPlayers.open(pathOf("players/progress.db")));
  ASSERT_TRUE(replacing.open(pathOf("players/damaged.db")));
  for (UserDefault* store : {&made, &inPlayers, &replacing}) {
    store->setIntegerForKey("pages.read", 1);
    store->flush();
  }

  const struct {
    const char* name;
    unsigned mode;
  } expected[] = {
      {"made", 0700},
      {"made/deeper", 0700},
      {"made/deeper/progress.db", 0600},
      {"made/deeper/progress.db-wal", 0600},
      {"made/deeper/progress.db-shm", 0600},
      {"players", 0755},
      {"players/progress.db", 0600},
      {"players/progress.db-wal", 0600},
      {"players/progress.db-shm", 0600},
      // The fresh store that takes a damaged one's place.
      {"players/damaged.db", 0600},
      {"players/damaged.db-wal", 0600},
  };
  for (const auto& row : expected) {
    EXPECT_EQ(modeOf(pathOf(row.name)), row.mode)
        << row.name << " is " << std::oct << modeOf(pathOf(row.name));
  }
}

}  // namespace
}  // namespace storetest
