#pragma once
// Tappable items of a Menu. The menu finds the item under the finger, shows it pressed while
// the finger stays on it, and activates it when the finger lifts on it.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {

class MenuItem : public Node {
 public:
  using Callback = std::function<void(MenuItem* sender)>;

  bool init() override;

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  virtual void activate();
  virtual void selected() { selected_ = true; }
  virtual void unselected() { selected_ = false; }
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }

  // Visible itself and in every ancestor.
  bool isShownOnScreen() const;
  // Hit test in world (design) coordinates against the item's own rectangle.
  bool containsWorldPoint(const Vec2& worldPoint) const;

 protected:
  Callback callback_;

 private:
  bool enabled_ = true;
  bool selected_ = false;
};

// A picture for each state: normal, pressed and (optionally) disabled.
class MenuItemImage : public MenuItem {
 public:
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               Callback callback);
  static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                               const std::string& disabledImage, Callback callback);
  // This init overloads the base's, not hides it.
  using MenuItem::init;
  bool init(const std::string& normalImage, const std::string& selectedImage,
            const std::string& disabledImage, Callback callback);

  void setNormalImage(const std::string& fileName);
  void setSelectedImage(const std::string& fileName);
  void setDisabledImage(const std::string& fileName);
  Sprite* getNormalImage() const { return normal_.get(); }
  Sprite* getSelectedImage() const { return selected_.get(); }
  Sprite* getDisabledImage() const { return disabled_.get(); }

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 private:
  void replaceImage(RefPtr<Sprite>& slot, const std::string& fileName);
  void showState();

  RefPtr<Sprite> normal_;
  RefPtr<Sprite> selected_;
  RefPtr<Sprite> disabled_;
};

// Two (or more) items shown one at a time; a tap moves to the next, then calls back.
class MenuItemToggle : public MenuItem {
 public:
  static MenuItemToggle* create(Callback callback, const std::vector<MenuItem*>& items);
  // This init overloads the base's, not hides it.
  using MenuItem::init;
  bool init(Callback callback, const std::vector<MenuItem*>& items);

  void setSelectedIndex(size_t index);
  size_t getSelectedIndex() const { return index_; }
  MenuItem* getSelectedItem() const;

  void activate() override;
  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 private:
  std::vector<RefPtr<MenuItem>> items_;
  size_t index_ = 0;
};

}  // namespace engine
