// Saved values survive the process dying. A forked child writes, saves and then dies without
// closing anything; the parent reopens the file and reads.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "engine/platform/store/UserDefault.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace storetest {
namespace {

using engine::UserDefault;

enum class Save { Flush, CommitPending, Close };
enum class Death { Exit, Abort };

struct DurabilityCase {
  const char* name;
  Save save;
  Death death;
};

void PrintTo(const DurabilityCase& c, std::ostream* out) {
  *out << c.name;
}

class StoreDurability : public StoreTest, public ::testing::WithParamInterface<DurabilityCase> {};

// Runs in the child only; never returns.
[[noreturn]] void writeSaveAndDie(const std::string& path, const DurabilityCase& c) {
  UserDefault store;
  if (!store.open(path)) _exit(3);
  store.setBoolForKey("ending.river", true);
  store.setIntegerForKey("pages.read", 37);
  store.setStringForKey("last.scene", "lighthouse");
  switch (c.save) {
    case Save::Flush:
      store.flush();
      break;
    case Save::CommitPending:
      store.commitPending();
      break;
    case Save::Close:
      store.close();
      break;
  }
  if (c.death == Death::Exit) _exit(0);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  std::abort();
}

TEST_P(StoreDurability, SavedValuesSurviveTheProcessDying) {
  const std::string path = pathOf("progress.db");
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) writeSaveAndDie(path, GetParam());

  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  if (GetParam().death == Death::Exit) {
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  } else {
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << "child status " << status;
  }

  UserDefault store;
  ASSERT_TRUE(store.open(path));
  EXPECT_TRUE(store.getBoolForKey("ending.river", false));
  EXPECT_EQ(store.getIntegerForKey("pages.read", 0), 37);
  EXPECT_EQ(store.getStringForKey("last.scene", ""), "lighthouse");
  EXPECT_EQ(storeWarnings(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreDurability,
    ::testing::Values(DurabilityCase{"FlushThenExit", Save::Flush, Death::Exit},
                      DurabilityCase{"FlushThenAbort", Save::Flush, Death::Abort},
                      DurabilityCase{"CommitPendingThenAbort", Save::CommitPending, Death::Abort},
                      DurabilityCase{"CloseThenAbort", Save::Close, Death::Abort}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace storetest
