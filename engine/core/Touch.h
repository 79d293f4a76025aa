#pragma once
// One finger on the screen, and the one-by-one listener that a node binds to receive it.

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

struct Touch {
  int id = 0;
  Vec2 location;          // design units
  Vec2 previousLocation;  // at the previous event of this touch
  Vec2 startLocation;     // where it began

  const Vec2& getLocation() const { return location; }
};

// A listener sees a touch only if its began handler claims it (returns true); it then gets
// moved, ended or cancelled for that touch. A swallowing listener that claims a touch hides
// it from the listeners behind it.
class TouchListener : public Ref {
 public:
  static TouchListener* create();
  bool init() { return true; }

  std::function<bool(const Touch&)> onTouchBegan;
  std::function<void(const Touch&)> onTouchMoved;
  std::function<void(const Touch&)> onTouchEnded;
  std::function<void(const Touch&)> onTouchCancelled;

  void setSwallowTouches(bool swallow) { swallow_ = swallow; }
  bool isSwallowTouches() const { return swallow_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // The node it is bound to; nullptr once the node let go of it (clean-up, destruction).
  Node* getNode() const { return node_; }

 private:
  friend class Node;
  void attach(Node* node) { node_ = node; }
  void detach() { node_ = nullptr; }

  Node* node_ = nullptr;  // not retained: the node owns its listeners
  bool swallow_ = false;
  bool enabled_ = true;
};

}  // namespace engine
