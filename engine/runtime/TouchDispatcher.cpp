/*
 * Keeps one entry per touch id from its began to its ended or cancelled. A began walks the scene
 * once and stores the listeners that claimed the touch; later events go to that stored list
 * without a new search. Handlers may change the scene or cancel touches, so the loops run over
 * local lists and check again that a listener is still bound to a running node.
 */
#include "engine/runtime/TouchDispatcher.h"

namespace engine {

void TouchDispatcher::collectFrontToBack(Node* node, std::vector<Claim>& out) {
  if (!node->isVisible()) return;
  const auto& children = node->getChildren();
  // Relies on the children being sorted by z. With z values -1, 0 and 2 this stops at 1, so the
  // order is 2, 0, the node's own listeners, then -1.
  size_t firstInFront = 0;
  while (firstInFront < children.size() && children[firstInFront]->getLocalZOrder() < 0) {
    ++firstInFront;
  }
  for (size_t i = children.size(); i > firstInFront; --i) {
    collectFrontToBack(children[i - 1].get(), out);
  }
  const auto& listeners = node->getTouchListeners();
  for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
    out.push_back({RefPtr<Node>(node), *it});
  }
  for (size_t i = firstInFront; i > 0; --i)
    collectFrontToBack(children[i - 1].get(), out);
}

void TouchDispatcher::began(Node* root, int id, const Vec2& location) {
  if (!root) return;
  if (active_.count(id)) cancelled(id, location);  // a lost "ended"; start over cleanly

  std::vector<Claim> candidates;
  collectFrontToBack(root, candidates);

  // The entry must exist before a handler runs, so that a cancelAll inside one can remove it and
  // the lookup after the loop can tell.
  ActiveTouch& active = active_[id];
  active.touch.id = id;
  active.touch.location = location;
  active.touch.previousLocation = location;
  active.touch.startLocation = location;
  const Touch touch = active.touch;

  std::vector<Claim> claims;
  for (auto& candidate : candidates) {
    TouchListener* listener = candidate.listener.get();
    // An earlier handler may have removed this node or listener from the stage.
    if (listener->getNode() != candidate.node.get() || !candidate.node->isRunning()) continue;
    if (!listener->isEnabled() || !listener->onTouchBegan) continue;
    if (!listener->onTouchBegan(touch)) continue;
    claims.push_back(candidate);
    if (listener->isSwallowTouches()) break;
  }
  // A began handler may have cancelled everything (a scene change).
  auto found = active_.find(id);
  if (found == active_.end()) return;
  if (claims.empty()) {
    active_.erase(found);
  } else {
    found->second.claims = std::move(claims);
  }
}

void TouchDispatcher::deliver(int id, const Vec2& location, bool last,
                              std::function<void(const Touch&)> TouchListener::*handler) {
  auto found = active_.find(id);
  if (found == active_.end()) return;
  ActiveTouch& active = found->second;
  active.touch.previousLocation = active.touch.location;
  active.touch.location = location;
  const Touch touch = active.touch;
  // A copy, because the erase below or a handler that cancels touches destroys the stored list.
  std::vector<Claim> claims = active.claims;
  // Erased before the callbacks, so a handler that calls cancelAll does not have this touch
  // delivered a second time.
  if (last) active_.erase(found);
  for (auto& claim : claims) {
    TouchListener* listener = claim.listener.get();
    if (listener->getNode() != claim.node.get() || !claim.node->isRunning()) continue;
    const auto& callback = listener->*handler;
    if (callback) callback(touch);
  }
}

void TouchDispatcher::moved(int id, const Vec2& location) {
  deliver(id, location, false, &TouchListener::onTouchMoved);
}

void TouchDispatcher::ended(int id, const Vec2& location) {
  deliver(id, location, true, &TouchListener::onTouchEnded);
}

void TouchDispatcher::cancelled(int id, const Vec2& location) {
  deliver(id, location, true, &TouchListener::onTouchCancelled);
}

void TouchDispatcher::cancelAll() {
  // Starts again from the front each time, since handlers may remove other entries too and leave a
  // kept iterator dangling.
  while (!active_.empty()) {
    const auto first = active_.begin();
    cancelled(first->first, first->second.touch.location);
  }
}

}  // namespace engine
