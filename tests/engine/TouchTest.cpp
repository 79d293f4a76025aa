// Touch dispatch: front to back, claiming, swallowing, and the menus built on it.

#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Sprite.h"
#include "tests/support/EngineTestFixture.h"

namespace engine::testing {
namespace {

// Sends simulated taps, swipes and single touch phases through the runner and checks which
// listeners hear them and in what order. Where order matters, recordingListener writes the phases
// it hears into a Log and the test compares the whole sequence, so an extra, absent or misplaced
// delivery fails. The menu cases count or record the item's call-backs instead. What a listener
// answers to began decides whether it gets the later phases, while swallowing decides whether a
// touch it claimed goes on to those behind it.
struct Log {
  std::vector<std::string> events;
};

// The log is captured by reference, so it must outlive the touches the listener receives; name and
// claims are copied. With claims false a touch leaves just "name.began", because an unclaimed
// touch brings no later phases.
TouchListener* recordingListener(Log& log, const std::string& name, bool claims, bool swallows) {
  TouchListener* listener = TouchListener::create();
  listener->setSwallowTouches(swallows);
  listener->onTouchBegan = [&log, name, claims](const Touch&) {
    log.events.push_back(name + ".began");
    return claims;
  };
  listener->onTouchMoved = [&log, name](const Touch&) { log.events.push_back(name + ".moved"); };
  listener->onTouchEnded = [&log, name](const Touch&) { log.events.push_back(name + ".ended"); };
  return listener;
}

class TouchTest : public EngineTest {};

TEST_F(TouchTest, SwallowingMenuInFrontOfTheSceneListenerTakesTheTap) {
  Layer* layer = startScene();
  Log log;
  layer->addTouchListener(recordingListener(log, "scene", true, false));
  int pressed = 0;
  MenuItemImage* button =
      MenuItemImage::create("button.png", "button_on.png", [&](MenuItem*) { ++pressed; });
  button->setPosition(160, 100);  // 100 x 40 design units
  // A child at z 10 lies in front of the layer's own listener, so the menu is asked first and can
  // keep the tap from it.
  layer->addChild(Menu::createWithItems({button}), 10);

  runner.tap({160, 100});
  EXPECT_EQ(pressed, 1);
  EXPECT_TRUE(log.events.empty()) << "the menu swallowed it";

  runner.tap({20, 500});  // off the button: the menu does not claim it
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"scene.began", "scene.ended"}));
}

TEST_F(TouchTest, NonSwallowingListenerLetsTheNextOneSeeTheTouch) {
  Layer* layer = startScene();
  Log log;
  Node* back = Node::create();
  Node* front = Node::create();
  layer->addChild(back, 1);
  layer->addChild(front, 2);
  back->addTouchListener(recordingListener(log, "back", true, false));
  front->addTouchListener(recordingListener(log, "front", true, false));
  // Both listeners claim and neither swallows, so each phase reaches the front node (z 2) and then
  // the back one (z 1) before the next phase starts.
  runner.swipe({10, 10}, {50, 10});
  EXPECT_EQ(log.events, (std::vector<std::string>{"front.began", "back.began", "front.moved",
                                                  "back.moved", "front.ended", "back.ended"}));
}

TEST_F(TouchTest, OrderIsFrontToBackAndHiddenNodesTakeNothing) {
  Layer* layer = startScene();
  Log log;
  struct Row {
    const char* name;
    int z;
    bool visible;
  };
  // Equal z: the later child is in front.
  for (const Row& row : {Row{"low", -1, true}, Row{"first", 0, true}, Row{"second", 0, true},
                         Row{"hidden", 5, false}, Row{"top", 3, true}}) {
    Node* node = Node::create();
    node->setVisible(row.visible);
    node->addTouchListener(recordingListener(log, row.name, false, false));
    layer->addChild(node, row.z);
  }
  // The layer's own listener ranks behind its children at z 0 and before those with a negative z,
  // hence "layer" between "first" and "low". Nobody claims or swallows here, so the tap travels
  // the full order and leaves one began per visible listener.
  layer->addTouchListener(recordingListener(log, "layer", false, false));
  runner.tap({1, 1});
  EXPECT_EQ(log.events, (std::vector<std::string>{"top.began", "second.began", "first.began",
                                                  "layer.began", "low.began"}));
}

TEST_F(TouchTest, SwallowingListenerThatDoesNotClaimLetsTheTouchThrough) {
  Layer* layer = startScene();
  Log log;
  Node* front = Node::create();
  layer->addChild(front, 1);
  // Swallowing takes effect through a claim: this listener refuses the touch, so its swallow flag
  // blocks nothing and it hears no ended either.
  front->addTouchListener(recordingListener(log, "front", false, true));
  layer->addTouchListener(recordingListener(log, "scene", true, false));
  runner.tap({1, 1});
  EXPECT_EQ(log.events, (std::vector<std::string>{"front.began", "scene.began", "scene.ended"}));
}

TEST_F(TouchTest, MenuItemsRespectEnabledVisibleAndFingerMovingOff) {
  Layer* layer = startScene();
  int pressed = 0;
  MenuItemImage* button =
      MenuItemImage::create("button.png", "button_on.png", [&](MenuItem*) { ++pressed; });
  button->setPosition(160, 100);
  layer->addChild(Menu::createWithItems({button}));

  // Each state is restored before the next tap or press, so the disabled tap and the hidden tap
  // are tested one at a time.
  button->setEnabled(false);
  runner.tap({160, 100});
  button->setEnabled(true);
  button->setVisible(false);
  runner.tap({160, 100});
  button->setVisible(true);
  EXPECT_EQ(pressed, 0);

  runner.touchDown({160, 100});
  EXPECT_TRUE(button->isSelected());
  EXPECT_TRUE(button->getSelectedImage()->isVisible());
  // The button is centred on (160, 100) and spans y 80 to 120, so y 300 is well outside. Leaving
  // it drops the selection, and the release there must not count as a press.
  runner.touchMove({160, 300});  // slides off: no press
  EXPECT_FALSE(button->isSelected());
  runner.touchUp({160, 300});
  EXPECT_EQ(pressed, 0);

  runner.tap({209, 119});  // the edge of a 100 x 40 button still counts
  EXPECT_EQ(pressed, 1);
}

TEST_F(TouchTest, ToggleFlipsOnTapThenCallsBack) {
  Layer* layer = startScene();
  std::vector<size_t> seen;
  MenuItemToggle* toggle = MenuItemToggle::create(
      [&](MenuItem* sender) {
        // The cast holds because the sender is the toggle itself, not the image item inside it.
        // The index is read during the call-back, so the first tap records 1 (already flipped from
        // 0) and the second wraps round to 0.
        seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex());
      },
      {MenuItemImage::create("button.png", "button.png", nullptr),
       MenuItemImage::create("button_on.png", "button_on.png", nullptr)});
  toggle->setPosition(100, 100);
  layer->addChild(Menu::createWithItems({toggle}));
  runner.tap({100, 100});
  runner.tap({100, 100});
  EXPECT_EQ(seen, (std::vector<size_t>{1, 0}));
}

TEST_F(TouchTest, ButtonUnderARotatedMirroredParentIsHitWhereItIsDrawn) {
  Layer* layer = startScene();
  Node* holder = Node::create();
  holder->setPosition(160, 284);
  holder->setRotation(90);  // clockwise: local +x points down the screen
  holder->setScale(-1.0f, 1.0f);
  layer->addChild(holder);
  int pressed = 0;
  MenuItemImage* button =
      MenuItemImage::create("button.png", "button_on.png", [&](MenuItem*) { ++pressed; });
  button->setPosition(100, 0);
  Menu* menu = Menu::createWithItems({button});
  holder->addChild(menu);
  // (50, 20) is the middle of the 100 x 40 button, which sits at (100, 0) in the holder. Mirroring
  // gives (-100, 0), the clockwise quarter turn gives (0, 100), and adding the holder's (160, 284)
  // gives (160, 384). Without the mirroring it would be (160, 184).
  const Vec2 drawnAt = button->convertToWorldSpace({50, 20});
  EXPECT_NEAR(drawnAt.x, 160.0f, 1e-3f);
  EXPECT_NEAR(drawnAt.y, 384.0f, 1e-3f) << "mirrored, then turned: +x ends up pointing up";
  // The holder's own origin is 100 units from the button's middle, and the turned button reaches
  // only 50 units along y, so this tap must miss.
  runner.tap({160, 284});
  EXPECT_EQ(pressed, 0);
  runner.tap(drawnAt);
  EXPECT_EQ(pressed, 1);
}

TEST_F(TouchTest, SceneChangeCancelsTouchesInProgress) {
  Layer* layer = startScene();
  int cancelled = 0;
  TouchListener* listener = TouchListener::create();
  // The touch has to be claimed, or there would be nothing in progress to cancel.
  listener->onTouchBegan = [](const Touch&) { return true; };
  listener->onTouchCancelled = [&](const Touch&) { ++cancelled; };
  layer->addTouchListener(listener);
  runner.touchDown({10, 10});
  Scene* next = Scene::create();
  director()->replaceScene(next);
  // The replacement is only queued until a frame runs, so the cancellation is checked after this
  // step.
  runner.stepFrames(1);
  EXPECT_EQ(cancelled, 1);
  runner.touchUp({10, 10});  // nothing left to deliver to
}

}  // namespace
}  // namespace engine::testing
