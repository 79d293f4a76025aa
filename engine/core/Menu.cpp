/*
 * Follows one touch at a time over its items, from touchBegan through touchMoved to touchEnded or
 * touchCancelled. tracking_ says that a finger is being followed and pressed_ which item is shown
 * pressed. They are separate because pressed_ is null while the finger is off every item, yet the
 * touch still belongs to the menu.
 */
#include "engine/core/Menu.h"

namespace engine {

Menu* Menu::create() {
  return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
  Menu* menu = makeAutoreleased<Menu>();
  if (menu && !menu->initWithItems(items)) return nullptr;
  return menu;
}

bool Menu::init() {
  setAnchorPoint(Vec2(0.0f, 0.0f));
  TouchListener* listener = TouchListener::create();
  listener->setSwallowTouches(true);
  // The handlers capture a bare pointer because the node holds the listener; a counted reference
  // here would make a cycle that keeps the menu alive.
  listener->onTouchBegan = [this](const Touch& touch) { return touchBegan(touch); };
  listener->onTouchMoved = [this](const Touch& touch) { touchMoved(touch); };
  listener->onTouchEnded = [this](const Touch& touch) { touchEnded(touch); };
  listener->onTouchCancelled = [this](const Touch& touch) { touchCancelled(touch); };
  addTouchListener(listener);
  return true;
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
  for (MenuItem* item : items) {
    if (item) addChild(item);
  }
  return true;
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const {
  // Front to back: the last child drawn is the first hit.
  const auto& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(it->get());
    if (item && item->isEnabled() && item->isShownOnScreen() &&
        item->containsWorldPoint(worldPoint)) {
      return item;
    }
  }
  return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
  // A second finger is refused while the first is followed, since there is one pressed_ for both.
  if (!enabled_ || tracking_) return false;
  for (const Node* node = this; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  MenuItem* item = itemAt(touch.location);
  if (!item) return false;
  pressed_ = item;
  tracking_ = true;
  item->selected();
  return true;
}

void Menu::touchMoved(const Touch& touch) {
  // All items are tested again, so a finger can slide from one item to another, and the one it was
  // last over is activated.
  MenuItem* item = itemAt(touch.location);
  if (item == pressed_.get()) return;
  if (pressed_) pressed_->unselected();
  pressed_ = item;
  if (pressed_) pressed_->selected();
}

void Menu::touchEnded(const Touch&) {
  tracking_ = false;
  // The local reference keeps the item alive while its callback runs, and pressed_ is cleared
  // first so that a callback which takes the menu off the stage finds nothing pressed.
  RefPtr<MenuItem> item = pressed_;
  pressed_.reset();
  if (item) {
    // Released before it is activated: a toggle changes its shown item in activate, and the
    // release must reach the item that was pressed.
    item->unselected();
    item->activate();
  }
}

void Menu::touchCancelled(const Touch&) {
  tracking_ = false;
  if (pressed_) pressed_->unselected();
  pressed_.reset();
}

// A touch may be under way when the menu leaves. If tracking_ stayed set, the menu would refuse
// the next touch after it came back.
void Menu::onExit() {
  if (pressed_) pressed_->unselected();
  pressed_.reset();
  tracking_ = false;
  Node::onExit();
}

}  // namespace engine
