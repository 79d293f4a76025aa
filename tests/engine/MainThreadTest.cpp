// Debug builds stop a process that drives the engine from a second thread, at the entry
// points where such a call would otherwise be a silent data race.

#include <functional>
#include <string>
#include <thread>

#include "engine/actions/IntervalActions.h"
#include "engine/base/MainThread.h"
#include "engine/core/Sprite.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

class MainThreadTest : public EngineTest {};

TEST_F(MainThreadTest, TheDirectorsThreadIsTheMainThread) {
  EXPECT_TRUE(isMainThread());
  bool elsewhere = true;
  std::thread([&] { elsewhere = isMainThread(); }).join();
  EXPECT_FALSE(elsewhere);
}

#ifndef NDEBUG
TEST_F(MainThreadTest, EntryPointsRefuseOtherThreads) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  Layer* layer = startScene();
  Sprite* sprite = Sprite::create("hero.png");
  layer->addChild(sprite);
  const struct {
    const char* what;
    std::function<void()> call;
  } calls[] = {
      {"mainLoop", [] { Director::getInstance()->mainLoop(1.0 / 60.0); }},
      {"replaceScene", [] { Director::getInstance()->replaceScene(Scene::create()); }},
      {"touchBegan", [] { Director::getInstance()->touchBegan(0, Vec2(1, 1)); }},
      {"runAction", [sprite] { sprite->runAction(MoveTo::create(1.0, Vec2(5, 5))); }},
  };
  for (const auto& call : calls) {
    EXPECT_DEATH(std::thread(call.call).join(), std::string(call.what) + " called off the main")
        << call.what;
  }
}
#endif

}  // namespace
}  // namespace engine::testing
