// Saved values survive the process dying. A forked child writes, saves and then dies without
// closing anything; the parent reopens the file and reads.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/store/UserDefault.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace storetest {
namespace {

using engine::UserDefault;

enum class Save { Flush, CommitPending, Close };

struct DurabilityCase {
  const char* name;
  Save save;
  Death death;
};

void PrintTo(const DurabilityCase& c, std::ostream* out) {
  *out << c.name;
}

class StoreDurability : public StoreTest, public ::testing::WithParamInterface<DurabilityCase> {};

// The child's work: write, save, and leave the store open for the death that follows.
bool writeAndSave(const std::string& path, Save save) {
  static UserDefault store;  // never destroyed: the child dies with it open
  if (!store.open(path)) return false;
  store.setBoolForKey("ending.river", true);
  store.setIntegerForKey("pages.read", 37);
  store.setStringForKey("last.scene", "lighthouse");
  switch (save) {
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
  return true;
}

TEST_P(StoreDurability, SavedValuesSurviveTheProcessDying) {
  const std::string path = pathOf("progress.db");
  ASSERT_TRUE(diesAfter([&] { return writeAndSave(path, GetParam().save); }, GetParam().death));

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
