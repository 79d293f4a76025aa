#pragma once
// A container of menu items with one swallowing touch listener: a touch that starts on an
// enabled, visible item belongs to the menu and is hidden from everything behind it. The
// menu sits at (0, 0) with items placed in scene coordinates.

#include <vector>

#include "engine/core/MenuItem.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace engine {

class Menu : public Node {
 public:
  static Menu* create();
  static Menu* createWithItems(const std::vector<MenuItem*>& items);
  bool init() override;
  bool initWithItems(const std::vector<MenuItem*>& items);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  void onExit() override;

 private:
  MenuItem* itemAt(const Vec2& worldPoint) const;
  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  void touchCancelled(const Touch& touch);

  bool enabled_ = true;
  RefPtr<MenuItem> pressed_;
  bool tracking_ = false;
};

}  // namespace engine
