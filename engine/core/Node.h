#pragma once
// The scene-graph node: a transform, colour and opacity, an ordered list of children,
// the actions that run on it, an optional per-frame step, and touch listeners.
//
// Lifecycle contract (every subclass keeps it):
// - `init()` builds the node; `create()` returns nullptr when it fails.
// - `onEnter()` marks the node running and then enters its children; `onExit()` leaves the
//   children and then marks the node stopped. Overrides call the base first in both, so an
//   onEnter override sees its children running.
// - Actions and the per-frame step run only while the node is running; they pause when it
//   leaves and resume when it comes back.
// - `cleanup()` stops its actions, its per-frame step and its touch listeners, and those of
//   all its children. Removing a child with clean-up runs it; a node that is destroyed
//   without it loses its actions with it, since a node owns its actions.
// - Children are kept sorted by (z-order, order of arrival): equal z keeps adding order.

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Renderer;
class FocusGroup;
class TouchListener;

// What a parent hands down while drawing.
struct VisitState {
  AffineTransform transform;  // parent's node-to-world
  uint8_t opacity = 255;      // parent's displayed opacity, if it cascades; else 255
  Color3B color;              // parent's displayed colour, if it cascades; else white
};

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init() { return true; }

  // Tree
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  // The first child (in drawing order) with the tag, or nullptr.
  Node* getChildByTag(int tag) const;
  // The first direct child of that name, or nullptr.
  Node* getChildByName(const std::string& name) const;
  // Children in drawing order. Do not hold on to the reference across changes of the tree.
  const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }

  void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  // Geometry
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return contentSize_; }
  void setScale(float scale) { setScale(scale, scale); }
  void setScale(float scaleX, float scaleY);
  void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
  void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise positive.
  void setRotation(float degrees);
  float getRotation() const { return rotation_; }
  virtual void setVisible(bool visible);
  bool isVisible() const { return visible_; }

  // Colour and opacity. Children see their parent's opacity/colour only when the parent
  // cascades it (off by default).
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return opacity_; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return color_; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return cascadeColor_; }

  // Transforms
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The content rectangle in the parent's coordinates (axis-aligned bounds).
  Rect getBoundingBox() const;

  // Lifecycle
  virtual void onEnter();
  virtual void onExit();
  virtual void cleanup();
  bool isRunning() const { return running_; }
  // On the stage and visible, itself and every ancestor: what a player can see of it.
  bool isShownOnStage() const;
  // Freezes (or thaws) the actions and per-frame steps of the whole subtree without leaving
  // the stage; a scene that is being faded out is frozen.
  void setTreePaused(bool paused);
  bool isPaused() const { return paused_; }

  // Actions. The node owns the actions it runs; an action runs on one node at a time.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const { return actions_.size(); }

  // The per-frame step: update(dt) with the time-scaled frame time, after the actions.
  void scheduleUpdate();
  void unscheduleUpdate();
  bool isUpdateScheduled() const { return updateScheduled_; }
  virtual void update(float dt) { (void)dt; }

  // Touch listeners bound to this node; dispatched front to back in drawing order while
  // the node is running and visible.
  void addTouchListener(TouchListener* listener);
  void removeTouchListener(TouchListener* listener);
  void removeAllTouchListeners();
  const std::vector<RefPtr<TouchListener>>& getTouchListeners() const { return touchListeners_; }

  // The keys of the screen or pop-up this node is (FocusGroup); live while the node is on the
  // stage, let go at clean-up. nullptr removes it.
  void setFocusGroup(FocusGroup* group);
  FocusGroup* getFocusGroup() const { return focusGroup_.get(); }

  // Drawing: visit draws the children behind (z < 0), the node, then the others.
  virtual void visit(Renderer& renderer, const VisitState& parent);
  virtual void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity,
                    const Color3B& displayedColor);

 protected:
  // A change a player could see asks for a frame, but only on the stage: a node built off
  // stage (the next scene, being made) must not make the director draw the old one again.
  void requestRedrawIfOnStage() const;

 private:
  friend class ActionManager;
  friend class Scheduler;

  void insertChild(Node* child);
  void detachChild(Node* child, bool cleanup);
  void finishAction(Action* action);

  std::vector<RefPtr<Node>> children_;
  Node* parent_ = nullptr;  // not retained: the parent retains us
  int localZOrder_ = 0;
  unsigned long arrival_ = 0;
  int tag_ = kInvalidTag;
  std::string name_;

  Vec2 position_;
  Vec2 anchorPoint_{0.5f, 0.5f};
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  bool cascadeOpacity_ = false;
  bool cascadeColor_ = false;

  bool running_ = false;
  bool paused_ = false;
  bool updateScheduled_ = false;
  bool inActionRegistry_ = false;  // kept by ActionManager
  bool inUpdateRegistry_ = false;  // kept by Scheduler
  std::vector<RefPtr<Action>> actions_;
  std::vector<RefPtr<TouchListener>> touchListeners_;
  RefPtr<FocusGroup> focusGroup_;
};

}  // namespace engine
