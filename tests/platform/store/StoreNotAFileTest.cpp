// Something that is no regular file where the store belongs: it is moved aside as it is (a
// link is renamed, never what it leads to) and a fresh store is made, without the start ever
// waiting on it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/store/UserDefault.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace storetest {
namespace {

namespace fs = std::filesystem;
using engine::UserDefault;

// Binds a Unix socket at `path`, which leaves the socket file behind once closed. The test
// folder's name is longer than a socket address may be, so the name is bound relative to it.
void makeSocket(const fs::path& path) {
  const fs::path before = fs::current_path();
  fs::current_path(path.parent_path());
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = path.filename().string();
  ASSERT_LT(name.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
  fs::current_path(before);
}

struct Intruder {
  const char* name;
  // Puts it at `path` in `folder`.
  std::function<void(const std::string& folder, const std::string& path)> place;
  fs::file_type keptAs;       // what the moved-aside main name is, not following links
  const char* moved = "";     // the side file the intruder is, when it is not the main file
  const char* linkedTo = "";  // where a moved-aside link still leads
};

void PrintTo(const Intruder& c, std::ostream* out) {
  *out << c.name;
}

class StoreNotAFile : public StoreTest, public ::testing::WithParamInterface<Intruder> {
 protected:
  // Runs in a child only, so that a start that blocks fails the case instead of hanging it.
  [[noreturn]] void openSaveAndQuit(const std::string& path) {
    alarm(60);
    trace_.events.clear();
    UserDefault store;
    const bool opened = store.open(path);
    store.setIntegerForKey("pages.read", 3);
    store.close();
    _exit(opened && storeWarnings() == 1 ? 0 : 3);
  }
};

TEST_P(StoreNotAFile, IsMovedAsideAndAFreshStoreMade) {
  const std::string path = pathOf("progress.db");
  GetParam().place(folder_.string(), path);

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) openSaveAndQuit(path);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "the start blocked";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;

  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
  UserDefault reopened;
  ASSERT_TRUE(reopened.open(path));
  EXPECT_EQ(reopened.getIntegerForKey("pages.read", 0), 3);
  EXPECT_EQ(storeWarnings(), 0u);

  // Kept under the name every unusable store gets, as it was.
  std::string kept;
  for (const std::string& name : folderContents()) {
    if (name.rfind("progress.db.corrupt-", 0) == 0 && name.find('-', 20) == std::string::npos) {
      kept = name;
    }
  }
  ASSERT_FALSE(kept.empty()) << ::testing::PrintToString(folderContents());
  const std::string intruder = pathOf(kept + GetParam().moved);
  EXPECT_EQ(fs::symlink_status(intruder).type(), GetParam().keptAs);
  if (*GetParam().linkedTo) {
    EXPECT_EQ(fs::read_symlink(intruder).string(), GetParam().linkedTo);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreNotAFile,
    ::testing::Values(
        Intruder{"Fifo",
                 [](const std::string&, const std::string& path) {
                   ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                 },
                 fs::file_type::fifo},
        Intruder{"Directory",
                 [](const std::string&, const std::string& path) {
                   fs::create_directories(fs::path(path) / "inside");
                 },
                 fs::file_type::directory},
        Intruder{"Socket", [](const std::string&, const std::string& path) { makeSocket(path); },
                 fs::file_type::socket},
        Intruder{"LinkToDevNull",
                 [](const std::string&, const std::string& path) {
                   fs::create_symlink("/dev/null", path);
                 },
                 fs::file_type::symlink, "", "/dev/null"},
        Intruder{"LinkToAFifo",
                 [](const std::string& folder, const std::string& path) {
                   ASSERT_EQ(mkfifo((folder + "/pipe").c_str(), 0600), 0);
                   fs::create_symlink(folder + "/pipe", path);
                 },
                 fs::file_type::symlink},
        Intruder{"LinkToNothing",
                 [](const std::string& folder, const std::string& path) {
                   fs::create_symlink(folder + "/gone/store.db", path);
                 },
                 fs::file_type::symlink},
        // The store itself is fine; a FIFO as its WAL would block the first read.
        Intruder{"FifoAsTheWal",
                 [](const std::string&, const std::string& path) {
                   {
                     UserDefault earlier;
                     ASSERT_TRUE(earlier.open(path));
                   }
                   ASSERT_EQ(mkfifo((path + "-wal").c_str(), 0600), 0);
                 },
                 fs::file_type::fifo, "-wal"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreNotAFile, ALinkToAStoreIsFollowed) {
  fs::create_directories(pathOf("synced"));
  const std::string target = pathOf("synced/progress.db");
  {
    UserDefault earlier;
    ASSERT_TRUE(earlier.open(target));
    earlier.setIntegerForKey("pages.read", 5);
  }
  const std::string path = pathOf("progress.db");
  fs::create_symlink(target, path);

  UserDefault store;
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.getIntegerForKey("pages.read", 0), 5);
  store.setIntegerForKey("pages.read", 6);
  store.flush();
  // SQLite keeps the side files next to the file the link leads to.
  EXPECT_TRUE(fs::exists(target + "-wal"));
  EXPECT_FALSE(fs::exists(path + "-wal"));
  store.close();

  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(storeWarnings(), 0u);
  UserDefault reopened;
  ASSERT_TRUE(reopened.open(target));
  EXPECT_EQ(reopened.getIntegerForKey("pages.read", 0), 6);
}

}  // namespace
}  // namespace storetest
