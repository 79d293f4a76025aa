#pragma once
// Hands touches to the listeners bound to nodes of the running scene.
//
// Order: front to back in drawing order (higher z and later children first; a node's own
// listeners come after its children in front of it and before those behind it). Hidden
// subtrees take no touches. The first listener whose began handler claims the touch gets
// its moved/ended/cancelled; a claiming swallowing listener ends the search, a
// non-swallowing one lets the listeners behind it claim the touch too.

#include <map>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Touch.h"

namespace engine {

class TouchDispatcher {
 public:
  void began(Node* root, int id, const Vec2& location);
  void moved(int id, const Vec2& location);
  void ended(int id, const Vec2& location);
  void cancelled(int id, const Vec2& location);
  // Cancels every touch in progress (the scene is changing).
  void cancelAll();
  void reset() { active_.clear(); }
  bool hasActiveTouches() const { return !active_.empty(); }

 private:
  struct Claim {
    RefPtr<Node> node;
    RefPtr<TouchListener> listener;
  };
  struct ActiveTouch {
    Touch touch;
    std::vector<Claim> claims;
  };

  static void collectFrontToBack(Node* node, std::vector<Claim>& out);
  void deliver(int id, const Vec2& location, bool last,
               std::function<void(const Touch&)> TouchListener::*handler);

  std::map<int, ActiveTouch> active_;
};

}  // namespace engine
