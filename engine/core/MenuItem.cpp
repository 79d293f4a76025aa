/*
 * Implements the item states a menu drives: pressed, released, enabled and activated. The base
 * item keeps the flags and the callback, and the two derived kinds update the base first and then
 * what is shown. An image item holds up to three sprites as children and makes one of them
 * visible. A toggle holds all its items but has just the current one as a child, and passes the
 * pressed state on to it.
 */
#include "engine/core/MenuItem.h"

#include "engine/base/Log.h"

namespace engine {

// ---- MenuItem ----

bool MenuItem::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void MenuItem::activate() {
  // The menu already skips disabled items, but activate can also be called directly, so the flag
  // is checked again.
  if (enabled_ && callback_) callback_(this);
}

void MenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
}

bool MenuItem::isShownOnScreen() const {
  for (const Node* node = this; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
  const Size& size = getContentSize();
  // Moving the point into the item's space undoes position, anchor, scale and rotation, so a plain
  // rectangle from (0, 0) is enough. A 100 by 40 item centred on (200, 100) with unscaled,
  // unrotated ancestors at the origin gets the world point (160, 90) as (10, 10), which is a hit.
  return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

// ---- MenuItemImage ----

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage, Callback callback) {
  // An empty file name tells init to leave the disabled slot without a sprite.
  return create(normalImage, selectedImage, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disabledImage, Callback callback) {
  return makeAutoreleased<MenuItemImage>(normalImage, selectedImage, disabledImage,
                                         std::move(callback));
}

bool MenuItemImage::init(const std::string& normalImage, const std::string& selectedImage,
                         const std::string& disabledImage, Callback callback) {
  if (!MenuItem::init()) return false;
  callback_ = std::move(callback);
  setNormalImage(normalImage);
  if (!selectedImage.empty()) setSelectedImage(selectedImage);
  if (!disabledImage.empty()) setDisabledImage(disabledImage);
  return true;
}

void MenuItemImage::replaceImage(RefPtr<Sprite>& slot, const std::string& fileName) {
  if (slot) removeChild(slot.get(), true);
  slot = Sprite::create(fileName);
  // All the pictures are placed by their lower-left corner, so they share it even where their
  // sizes differ.
  slot->setAnchorPoint(Vec2(0.0f, 0.0f));
  addChild(slot.get());
  // The new sprite may belong to a state the item is not in, so visibility is worked out again.
  showState();
}

void MenuItemImage::setNormalImage(const std::string& fileName) {
  replaceImage(normal_, fileName);
  // The item's size, and with it the touch area, follows the normal picture alone and does not
  // change while another picture is shown.
  setContentSize(normal_->getContentSize());
}

void MenuItemImage::setSelectedImage(const std::string& fileName) {
  replaceImage(selected_, fileName);
}

void MenuItemImage::setDisabledImage(const std::string& fileName) {
  replaceImage(disabled_, fileName);
}

void MenuItemImage::showState() {
  // Without a picture for the state, the normal picture stands in.
  Sprite* shown = normal_.get();
  // Disabled is tested first and wins over pressed: an item disabled while pressed shows its
  // disabled picture, or the normal one if it has none.
  if (!isEnabled() && disabled_) {
    shown = disabled_.get();
  } else if (isEnabled() && isSelected() && selected_) {
    shown = selected_.get();
  }
  // Slots can be empty, during init as well as later, hence the test for null.
  for (Sprite* sprite : {normal_.get(), selected_.get(), disabled_.get()}) {
    if (sprite) sprite->setVisible(sprite == shown);
  }
}

void MenuItemImage::selected() {
  MenuItem::selected();
  showState();
}

void MenuItemImage::unselected() {
  MenuItem::unselected();
  showState();
}

void MenuItemImage::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  showState();
}

// ---- MenuItemToggle ----

MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items) {
  return makeAutoreleased<MenuItemToggle>(std::move(callback), items);
}

bool MenuItemToggle::init(Callback callback, const std::vector<MenuItem*>& items) {
  if (!MenuItem::init()) return false;
  for (MenuItem* item : items) {
    // Null entries are dropped, so an index counts the items kept and not those passed in.
    if (item) items_.emplace_back(item);
  }
  if (items_.empty()) {
    ENGINE_LOGE("MenuItemToggle", "a toggle needs at least one item");
    return false;
  }
  callback_ = std::move(callback);
  index_ = items_.size();  // so that the first setSelectedIndex always shows an item
  setSelectedIndex(0);
  return true;
}

void MenuItemToggle::setSelectedIndex(size_t index) {
  if (index >= items_.size() || index == index_) return;
  // No clean-up here: items_ still holds the item, and its actions and listeners should be there
  // when it is shown again.
  if (index_ < items_.size()) removeChild(items_[index_].get(), false);
  index_ = index;
  MenuItem* item = items_[index_].get();
  item->setAnchorPoint(Vec2(0.0f, 0.0f));
  item->setPosition(Vec2(0.0f, 0.0f));
  addChild(item);
  // The toggle takes the size of the item it shows, so its touch area can change with each step.
  setContentSize(item->getContentSize());
}

MenuItem* MenuItemToggle::getSelectedItem() const {
  return items_[index_].get();
}

void MenuItemToggle::activate() {
  if (!isEnabled()) return;
  // The last item wraps to the first: with two items, index 1 gives (1 + 1) % 2 = 0. The step
  // comes before the callback, which therefore reads the new index.
  setSelectedIndex((index_ + 1) % items_.size());
  // This runs the toggle's own callback; the callback of the item shown is not called.
  MenuItem::activate();
}

void MenuItemToggle::selected() {
  MenuItem::selected();
  getSelectedItem()->selected();
}

void MenuItemToggle::unselected() {
  MenuItem::unselected();
  getSelectedItem()->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
  MenuItem::setEnabled(enabled);
  // The hidden items are set too, so the next one shown already has the right state.
  for (auto& item : items_)
    item->setEnabled(enabled);
}

}  // namespace engine
