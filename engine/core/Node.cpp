/*
 * Keeps a tree of nodes: who owns whom, in what order they are drawn, and when they are running.
 * children_ holds the references and stays sorted by z-order and then arrival, while parent_ is a
 * bare pointer set and cleared along with it. onEnter and onExit carry the running state down the
 * tree and have the action manager and the scheduler follow it. Callbacks may change the tree
 * while it is walked, so the entering, leaving and cleaning walks use copies. visit combines
 * transforms, opacity and colour on the way down.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/core/Display.h"
#include "engine/core/FocusGroup.h"
#include "engine/core/Renderer.h"
#include "engine/core/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Increases with every child added or reordered anywhere, so that equal z-orders keep the
// order in which they were set.
unsigned long nextArrival() {
  // One counter serves all parents. It has no lock, so children must be added and reordered from
  // one thread.
  static unsigned long counter = 0;
  return ++counter;
}

ActionManager& actionManager() {
  return Director::getInstance()->getActionManager();
}
Scheduler& scheduler() {
  return Director::getInstance()->getScheduler();
}

}  // namespace

Node* Node::create() {
  return makeAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
  // A running node is retained by its parent, so it leaves the registries before it can die;
  // this only guards against a registry keeping a dangling pointer if that is ever broken.
  if (inActionRegistry_) actionManager().forget(this);
  if (inUpdateRegistry_) scheduler().forget(this);
  // Listeners, the focus group and the actions are counted objects that may outlive the node, so
  // they are told to let go of it.
  for (auto& listener : touchListeners_)
    listener->detach();
  if (focusGroup_) focusGroup_->detach();
  for (auto& action : actions_)
    action->stop();
  // A child held elsewhere survives its parent; a stale parent_ would send the walks up the tree
  // into freed memory.
  for (auto& child : children_)
    child->parent_ = nullptr;
}

// ---- tree ----

void Node::addChild(Node* child) {
  // The child keeps the z-order it already has. A null child is passed on, so that the last
  // overload logs it.
  addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
  addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) {
    ENGINE_LOGE("Node", "addChild: the child is null");
    return;
  }
  // A node is not moved from one parent to another; it has to be removed from the old one first.
  if (child->parent_) {
    ENGINE_LOGE("Node", "addChild: the child already has a parent");
    return;
  }
  if (child == this) {
    ENGINE_LOGE("Node", "addChild: a node cannot be its own child");
    return;
  }
  child->localZOrder_ = localZOrder;
  child->tag_ = tag;
  // A fresh number puts the child in front of the siblings that share its z-order.
  child->arrival_ = nextArrival();
  insertChild(child);
  // Set before onEnter, which takes the pause state from the parent and enters only children that
  // still point back to it.
  child->parent_ = this;
  if (running_) child->onEnter();
  requestRedrawIfOnStage();
}

bool Node::isShownOnStage() const {
  if (!running_) return false;
  for (const Node* node = this; node; node = node->parent_) {
    if (!node->visible_) return false;
  }
  return true;
}

void Node::requestRedrawIfOnStage() const {
  // Changes off the stage ask for no frame. Visibility is not looked at, so a hidden but running
  // node still asks for one.
  if (running_) Display::requestRedraw();
}

void Node::insertChild(Node* child) {
  // Finds the first sibling that belongs after the child and inserts before it. With z-orders 0, 0
  // and 5, a new child of 0 lands at index 2. getChildByTag, getChildByName and visit go through
  // the list in this order.
  const auto position = std::upper_bound(children_.begin(), children_.end(), child,
                                         [](const Node* a, const RefPtr<Node>& b) {
                                           if (a->localZOrder_ != b->localZOrder_)
                                             return a->localZOrder_ < b->localZOrder_;
                                           return a->arrival_ < b->arrival_;
                                         });
  children_.insert(position, RefPtr<Node>(child));
}

void Node::setLocalZOrder(int z) {
  if (z == localZOrder_) return;
  localZOrder_ = z;
  // A node that changes its z-order counts as newly arrived and goes in front of those already at
  // that value.
  arrival_ = nextArrival();
  if (parent_) {
    // Erasing drops the parent's reference, which may be the last one, before insertChild takes a
    // new one.
    RefPtr<Node> keep(this);
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this);
  }
  requestRedrawIfOnStage();
}

void Node::detachChild(Node* child, bool cleanup) {
  // Keeps the child alive to the end of the method, past the erase that may drop the last other
  // reference.
  RefPtr<Node> keep(child);
  // Leaves the stage while parent_ is still set, so an onExit override can still reach its parent.
  // Clean-up follows and also runs for a child that was not running.
  if (child->running_) child->onExit();
  if (cleanup) child->cleanup();
  // onExit may have removed the child already (an override that removes itself).
  auto found = std::find(children_.begin(), children_.end(), child);
  if (found != children_.end()) children_.erase(found);
  child->parent_ = nullptr;
  requestRedrawIfOnStage();
}

void Node::removeChild(Node* child, bool cleanup) {
  // Another node's child, or one already removed, is ignored, so removing twice does no harm.
  if (!child || child->parent_ != this) return;
  detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // Taken out first: a child's onExit or clean-up may add to or remove from this node.
  std::vector<RefPtr<Node>> leaving;
  leaving.swap(children_);
  for (auto& child : leaving) {
    // An earlier child's onExit may have removed this one; its parent_ is then null and its exit
    // has been dealt with.
    if (child->parent_ != this) continue;
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
  }
  requestRedrawIfOnStage();
}

Node* Node::getChildByName(const std::string& name) const {
  // Looks at direct children only and returns the first match in drawing order, so of two with the
  // same name the one further back is found.
  for (const auto& child : children_) {
    if (child->getName() == name) return child.get();
  }
  return nullptr;
}

Node* Node::getChildByTag(int tag) const {
  for (const auto& child : children_) {
    if (child->tag_ == tag) return child.get();
  }
  return nullptr;
}

// ---- geometry and colour ----

void Node::setPosition(const Vec2& position) {
  // Setting the same value again asks for no redraw, so a setter can be called each frame at
  // little cost.
  if (position == position_) return;
  position_ = position;
  requestRedrawIfOnStage();
}

void Node::setAnchorPoint(const Vec2& anchor) {
  if (anchor == anchorPoint_) return;
  anchorPoint_ = anchor;
  requestRedrawIfOnStage();
}

void Node::setContentSize(const Size& size) {
  if (size == contentSize_) return;
  contentSize_ = size;
  requestRedrawIfOnStage();
}

void Node::setScale(float scaleX, float scaleY) {
  if (scaleX == scaleX_ && scaleY == scaleY_) return;
  scaleX_ = scaleX;
  scaleY_ = scaleY;
  requestRedrawIfOnStage();
}

void Node::setRotation(float degrees) {
  if (degrees == rotation_) return;
  rotation_ = degrees;
  requestRedrawIfOnStage();
}

void Node::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  requestRedrawIfOnStage();
}

void Node::setOpacity(uint8_t opacity) {
  if (opacity == opacity_) return;
  opacity_ = opacity;
  requestRedrawIfOnStage();
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  cascadeOpacity_ = enabled;
  requestRedrawIfOnStage();
}

void Node::setColor(const Color3B& color) {
  if (color == color_) return;
  color_ = color;
  requestRedrawIfOnStage();
}

void Node::setCascadeColorEnabled(bool enabled) {
  cascadeColor_ = enabled;
  requestRedrawIfOnStage();
}

AffineTransform Node::getNodeToParentTransform() const {
  // translate(position) * rotate(clockwise) * scale * translate(-anchor in units)
  const float radians = -rotation_ * kPi / 180.0f;
  // The angle was negated because positive degrees turn clockwise while y points up: at 90 degrees
  // cosR is 0 and sinR is -1, and the x axis (1, 0) turns to (0, -1).
  const float cosR = std::cos(radians);
  const float sinR = std::sin(radians);
  const float ax = anchorPoint_.x * contentSize_.width;
  const float ay = anchorPoint_.y * contentSize_.height;
  AffineTransform t;
  t.a = cosR * scaleX_;
  t.b = sinR * scaleX_;
  t.c = -sinR * scaleY_;
  t.d = cosR * scaleY_;
  // Chosen so that the anchor lands exactly on position_. For a 100 by 40 node, anchor (0.5, 0.5),
  // scale 2, no rotation, at (200, 100): ax is 50 and ay 20, so tx = 200 - 100 = 100 and ty = 100
  // - 40 = 60.
  t.tx = position_.x - (t.a * ax + t.c * ay);
  t.ty = position_.y - (t.b * ax + t.d * ay);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Each ancestor is multiplied in from the left, so a point passes through the node's own
  // transform first and the root's last.
  for (const Node* p = parent_; p; p = p->parent_)
    t = p->getNodeToParentTransform() * t;
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
  // The box is in the parent's coordinates and covers the node's own content size; children that
  // reach beyond it are not counted.
  return getNodeToParentTransform().applyToRect(
      Rect(0, 0, contentSize_.width, contentSize_.height));
}

// ---- lifecycle ----

void Node::onEnter() {
  // Set before the children enter, so a child added by one of their onEnter calls is entered by
  // addChild at once.
  running_ = true;
  // A node that joins a paused tree starts out paused, though setTreePaused ran before it was
  // there.
  paused_ = parent_ ? parent_->paused_ : false;
  actionManager().sync(this);
  scheduler().sync(this);
  // The copy keeps the loop valid, and its children alive, if an onEnter adds or removes some.
  std::vector<RefPtr<Node>> entering = children_;
  for (auto& child : entering) {
    // Skips children that were taken away meanwhile and those that have already entered.
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
  // After the children, so the group finds its controls on the stage.
  if (focusGroup_) focusGroup_->nodeEntered();
}

void Node::onExit() {
  // The reverse of onEnter: the focus group is told while its controls are still on the stage,
  // then the children leave, and this node stops running last.
  if (focusGroup_) focusGroup_->nodeExited();
  std::vector<RefPtr<Node>> leaving = children_;
  for (auto& child : leaving) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
  running_ = false;
  actionManager().sync(this);
  scheduler().sync(this);
}

// Ends for good what the subtree had going. A node added again after this has no actions, update
// step, listeners or focus group until they are set up anew.
void Node::cleanup() {
  stopAllActions();
  unscheduleUpdate();
  removeAllTouchListeners();
  setFocusGroup(nullptr);
  std::vector<RefPtr<Node>> children = children_;
  for (auto& child : children)
    child->cleanup();
}

// Overwrites the flag in the whole subtree, so a branch paused on its own is resumed along with
// the rest.
void Node::setTreePaused(bool paused) {
  paused_ = paused;
  for (auto& child : children_)
    child->setTreePaused(paused);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
  if (!action) {
    ENGINE_LOGE("Node", "runAction: the action is null");
    return nullptr;
  }
  if (action->getTarget()) {
    // The action is handed back although it was not started here, so a result that is not null
    // does not prove that it runs on this node.
    ENGINE_LOGE("Node", "runAction: the action already runs on a node; make a new one");
    return action;
  }
  ENGINE_ASSERT_MAIN_THREAD();
  // In the list before it starts, so a stopAction called during the start can find it.
  actions_.push_back(RefPtr<Action>(action));
  action->startWithTarget(this);
  actionManager().actionAdded(this, action);
  requestRedrawIfOnStage();
  return action;
}

void Node::stopAllActions() {
  if (actions_.empty()) return;
  std::vector<RefPtr<Action>> stopping;
  // The list is emptied first, so an action started while the old ones stop goes into the new list
  // and is not stopped with them.
  stopping.swap(actions_);
  for (auto& action : stopping)
    action->stop();
  actionManager().sync(this);
}

void Node::stopAction(Action* action) {
  // An action that is not in this node's list, null included, is left alone.
  auto found = std::find(actions_.begin(), actions_.end(), action);
  if (found == actions_.end()) return;
  // The list may hold the last reference, and stop is still to be called after the erase.
  RefPtr<Action> keep(action);
  actions_.erase(found);
  action->stop();
  actionManager().sync(this);
}

void Node::stopActionByTag(int tag) {
  if (Action* action = getActionByTag(tag)) stopAction(action);
}

Action* Node::getActionByTag(int tag) const {
  for (const auto& action : actions_) {
    if (action->getTag() == tag) return action.get();
  }
  return nullptr;
}

// Does the same as stopAction but does not sync the action manager, which is left to the caller.
void Node::finishAction(Action* action) {
  auto found = std::find(actions_.begin(), actions_.end(), action);
  if (found == actions_.end()) return;
  RefPtr<Action> keep(action);
  actions_.erase(found);
  action->stop();
}

// ---- per-frame step ----

void Node::scheduleUpdate() {
  updateScheduled_ = true;
  scheduler().sync(this);
}

void Node::unscheduleUpdate() {
  if (!updateScheduled_) return;
  updateScheduled_ = false;
  scheduler().sync(this);
}

// ---- touch ----

void Node::addTouchListener(TouchListener* listener) {
  if (!listener) return;
  if (listener->getNode()) {
    ENGINE_LOGE("Node", "addTouchListener: the listener is bound to another node");
    return;
  }
  touchListeners_.push_back(RefPtr<TouchListener>(listener));
  // Attached after it is stored, so the node already holds a reference when the listener starts to
  // point back at it.
  listener->attach(this);
}

void Node::removeTouchListener(TouchListener* listener) {
  auto found = std::find(touchListeners_.begin(), touchListeners_.end(), listener);
  // Detached before the erase, which may free the listener.
  if (found == touchListeners_.end()) return;
  (*found)->detach();
  touchListeners_.erase(found);
}

void Node::setFocusGroup(FocusGroup* group) {
  if (group == focusGroup_.get()) return;
  if (group && group->getNode()) {
    ENGINE_LOGE("Node", "setFocusGroup: the group is bound to another node");
    return;
  }
  // The old group lets go before the new one is bound, so the node has one group at a time; a null
  // group just clears it.
  if (focusGroup_) focusGroup_->detach();
  focusGroup_ = group;
  if (!group) return;
  group->attach(this);
  // On a running node onEnter has already passed, so the new group would otherwise not hear of it
  // until the node next entered.
  if (running_) group->nodeEntered();
}

void Node::removeAllTouchListeners() {
  for (auto& listener : touchListeners_)
    listener->detach();
  touchListeners_.clear();
}

// ---- drawing ----

void Node::visit(Renderer& renderer, const VisitState& parent) {
  // A hidden node hides its whole subtree, whatever the children's own flags say.
  if (!visible_) return;
  VisitState mine;
  mine.transform = parent.transform * getNodeToParentTransform();
  // 255 stands for full, so the product is divided by it and rounded down: 128 under a parent's
  // 128 gives 16384 / 255 = 64. The colour channels work the same way.
  const uint8_t displayedOpacity =
      static_cast<uint8_t>(static_cast<unsigned>(opacity_) * parent.opacity / 255u);
  const Color3B displayedColor(static_cast<uint8_t>(color_.r * parent.color.r / 255u),
                               static_cast<uint8_t>(color_.g * parent.color.g / 255u),
                               static_cast<uint8_t>(color_.b * parent.color.b / 255u));
  // Without cascading the children start again from full opacity, which cuts off this node's value
  // and also what its ancestors passed down.
  mine.opacity = cascadeOpacity_ ? displayedOpacity : 255;
  mine.color = cascadeColor_ ? displayedColor : Color3B::white();

  size_t i = 0;
  // Relies on the sorted list: children with a negative z-order come first and are drawn behind
  // the node. With children at -1, 0 and 3 the order is -1, the node itself, 0, 3.
  for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) {
    children_[i]->visit(renderer, mine);
  }
  draw(renderer, mine.transform, displayedOpacity, displayedColor);
  for (; i < children_.size(); ++i)
    children_[i]->visit(renderer, mine);
}

// A plain node draws nothing of its own; it groups and places its children.
void Node::draw(Renderer&, const AffineTransform&, uint8_t, const Color3B&) {}

}  // namespace engine
