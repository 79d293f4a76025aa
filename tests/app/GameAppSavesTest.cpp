// What the game wrote without saving is saved by its background step: the phone may end a
// background app without warning. A forked child plays the game, writes, goes to the
// background and dies without closing anything; the parent reopens the store and reads.

#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "engine/platform/store/UserDefault.h"
#include "tests/platform/store/StoreTestSupport.h"

namespace storetest {
namespace {

using engine::UserDefault;

class GameAppSaves : public StoreTest, public ::testing::WithParamInterface<Death> {};

// The child's game: nothing here saves but the background step. Never destroyed: the child
// dies with the game and its store open.
bool writeAndGoToTheBackground(const std::string& path) {
  static GameApp app;
  if (!UserDefault::getInstance()->open(path)) return false;
  // The overlay countdown is the game's own write that waits for the next save.
  if (app.canShowMbgOverLay()) return false;
  UserDefault::getInstance()->setStringForKey("last.scene", "PlayScene");
  app.applicationDidEnterBackground();
  return true;
}

TEST_P(GameAppSaves, TheBackgroundStepSavesWhatWasNotSaved) {
  const std::string path = pathOf("pathfork.sqlite");
  ASSERT_TRUE(diesAfter([&] { return writeAndGoToTheBackground(path); }, GetParam()));

  UserDefault store;
  ASSERT_TRUE(store.open(path));
  EXPECT_EQ(store.getIntegerForKey("can_show_mbg_over_lay", 0), 2);
  EXPECT_EQ(store.getStringForKey("last.scene", ""), "PlayScene");
}

INSTANTIATE_TEST_SUITE_P(Store, GameAppSaves, ::testing::Values(Death::Kill, Death::Exit),
                         [](const auto& info) {
                           return std::string(info.param == Death::Kill ? "Killed" : "Exited");
                         });

}  // namespace
}  // namespace storetest
