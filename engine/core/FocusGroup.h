#pragma once
// The keyboard side of one screen or pop-up: the controls a player can reach with keys, in
// reading order, which one has the focus, and what each key does there. A group is bound to
// the node of its screen or pop-up (Node::setFocusGroup), as touch listeners are, and is live
// while that node is on the stage.
//
// Keys go to one group only, the innermost: the one whose node entered the stage last and is
// still on it (a pop-up enters after its scene). So a pop-up holds the keys as its backdrop
// holds the touches, and its scene gets them back when it goes.
//
// A key press is offered, in this order, to: a key bound with bindKey, the walk keys (Left,
// Right, Tab, Shift+Tab; more with setWalkKeys), Return and Space (press the focused
// control), and finally the handler for any other key. Auto-repeats only walk.
//
// The focus is drawn (an outline around the focused control) only once the player has used
// the keyboard, and hidden again by the next touch; each change of what is shown is a
// `focus` trace event (scene, name; name null when none is shown), and the director's focus
// listener hears of each control the focus comes to rest on.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Key.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace engine {

class MenuItem;

struct FocusTarget {
  // How the trace and bindKeyToTarget name it.
  std::string name;
  // What the outline goes round; the outline is its child, so it follows the control's
  // moves, pulses and fades.
  RefPtr<Node> node;
  // The control's area in the node's own coordinates.
  Rect area;
  // Does what a tap on the control does.
  std::function<void()> press;
  // Whether focus may rest on it; by default, while the node is shown on screen.
  std::function<bool()> isAvailable;
  // What a voice says for it when the focus comes to it: the control's text, or a name of its
  // own for a picture; nothing without one.
  std::function<std::string()> spokenName;
  // Told each time the focus comes to rest on it: a screen that scrolls brings it into view.
  std::function<void()> focused;

  // A menu item: its own rectangle, a press activates it while it is enabled.
  static FocusTarget forMenuItem(const std::string& name, MenuItem* item);
};

class FocusGroup : public Ref {
 public:
  static FocusGroup* create();
  bool init();
  ~FocusGroup() override;

  // Controls in reading order. A target with no node is ignored (a control that could not
  // be made). A target added while the focus shows and rests nowhere takes it.
  void addTarget(FocusTarget target);
  // Where the focus starts: the first of these that is available when focus is first
  // shown; without one, the first available target.
  void setPreferredFocus(std::vector<std::string> names);
  // Keys that move the focus back and forth, in place of Left/Right (Tab always walks).
  void setWalkKeys(std::vector<Key> backward, std::vector<Key> forward);
  // A key of its own: `pressed` on a fresh press, `released` when it comes up again.
  void bindKey(Key key, std::function<void()> pressed, std::function<void()> released = nullptr);
  // The key presses the named target (if it is available), wherever the focus is.
  void bindKeyToTarget(Key key, const std::string& name);
  // Any key nothing else took.
  void setOtherKeys(std::function<void(const KeyEvent&)> handler);
  // Where a press is a choice the player should see before making it, Return and Space only
  // reveal a hidden focus, as the walk keys do; elsewhere they press at once.
  void setRevealBeforePress(bool reveal) { revealBeforePress_ = reveal; }

  // The focused target, or nullptr.
  const FocusTarget* getFocused() const;
  bool isFocusShown() const { return shown_; }

  // From the director.
  bool keyPressed(const KeyEvent& event);
  void keyReleased(const KeyEvent& event);
  void setFocusShown(bool shown);

  // The node it is bound to, or nullptr.
  Node* getNode() const { return node_; }

 private:
  friend class Node;
  // From the node it is bound to: it entered the stage (after its children), it is leaving.
  void nodeEntered();
  void nodeExited();
  void attach(Node* node) { node_ = node; }
  void detach();

  bool available(size_t index) const;
  void walk(int step);
  void ensureFocus();
  void placeOutline();
  void reportFocus(bool walked = false);

  struct Binding {
    Key key;
    std::function<void()> pressed;
    std::function<void()> released;
  };

  std::vector<FocusTarget> targets_;
  std::vector<std::string> preferred_;
  std::vector<Key> backward_{Key::Left};
  std::vector<Key> forward_{Key::Right};
  std::vector<Binding> bindings_;
  std::function<void(const KeyEvent&)> otherKeys_;
  size_t focused_ = 0;
  bool chosen_ = false;  // the player walked the focus here, it was not just defaulted
  bool shown_ = false;
  bool revealBeforePress_ = false;
  RefPtr<Node> outline_;
  Node* node_ = nullptr;                 // not retained: the node owns its group
  std::optional<std::string> reported_;  // the last focus the trace was told ("" = none)
};

}  // namespace engine
