/*
 * Decides what a key press does on one screen and keeps the outline and the reports in step with
 * the focus. The focus is an index into targets_ that may be out of range or rest on an
 * unavailable control, so it is checked with available() before the outline, a report or a press
 * relies on it. A press reveals the focus, then goes to the bindings, the walk keys, Return or
 * Space, or the remaining handler. When the focus moves, the outline is placed before reportFocus,
 * because reporting runs outside callbacks that may change the group.
 */
#include "engine/core/FocusGroup.h"

#include <algorithm>

#include "engine/base/Trace.h"
#include "engine/core/Layer.h"
#include "engine/core/MenuItem.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace {

// The outline: the ink of the game's pictures round a white line, so it reads on light
// and dark pictures alike, and by its shape, not by colour alone.
constexpr Color4B kOuterColour(59, 42, 32, 255);
constexpr Color4B kInnerColour(255, 255, 255, 255);
constexpr float kOuterWidth = 3.0f;
constexpr float kInnerWidth = 1.5f;
constexpr float kMargin = 2.0f;
// Above anything a control draws of its own.
constexpr int kOutlineZ = 10000;

// Climbs to the root of the tree, so a pop-up inside a scene is traced under the scene's name; a
// null node gives an empty one.
std::string sceneNameOf(const Node* node) {
  while (node && node->getParent())
    node = node->getParent();
  return node ? node->getName() : std::string();
}

bool isOneOf(Key key, const std::vector<Key>& keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// The callbacks hold the item as a bare pointer and rely on target.node to keep it alive. A null
// item leaves the node null too, and addTarget drops such a target before either callback can run.
FocusTarget FocusTarget::forMenuItem(const std::string& name, MenuItem* item) {
  FocusTarget target;
  target.name = name;
  target.node = item;
  if (item) target.area = Rect(0, 0, item->getContentSize().width, item->getContentSize().height);
  // Pressed only while available (the group checks first), as a tap reaches only such items.
  target.press = [item] { item->activate(); };
  target.isAvailable = [item] { return item->isEnabled() && item->isShownOnStage(); };
  return target;
}

FocusGroup* FocusGroup::create() {
  return makeAutoreleased<FocusGroup>();
}

FocusGroup::~FocusGroup() {
  Director::getInstance()->removeFocusGroup(this);
}

bool FocusGroup::init() {
  outline_ = Node::create();
  return outline_ != nullptr;
}

void FocusGroup::addTarget(FocusTarget target) {
  if (!target.node) return;
  if (!target.isAvailable) {
    Node* node = target.node.get();
    target.isAvailable = [node] { return node->isShownOnStage(); };
  }
  // Must be tested before the push: in an empty group focused_ is 0 and out of range, but once the
  // first target is in, index 0 may count as available and the new focus would go unreported.
  const bool restedNowhere = !available(focused_);
  targets_.push_back(std::move(target));
  if (shown_ && restedNowhere) {
    ensureFocus();
    placeOutline();
    reportFocus();
  }
}

void FocusGroup::setPreferredFocus(std::vector<std::string> names) {
  preferred_ = std::move(names);
}

void FocusGroup::setWalkKeys(std::vector<Key> backward, std::vector<Key> forward) {
  backward_ = std::move(backward);
  forward_ = std::move(forward);
}

void FocusGroup::bindKey(Key key, std::function<void()> pressed, std::function<void()> released) {
  bindings_.push_back(Binding{key, std::move(pressed), std::move(released)});
}

void FocusGroup::bindKeyToTarget(Key key, const std::string& name) {
  // The name is looked up at each press, so the key may be bound before its target is added. With
  // several targets of that name, the first available one is pressed.
  bindKey(key, [this, name] {
    for (size_t i = 0; i < targets_.size(); ++i) {
      if (targets_[i].name == name && available(i)) {
        RefPtr<FocusGroup> self(this);  // the press may take this group off the stage
        targets_[i].press();
        return;
      }
    }
  });
}

void FocusGroup::setOtherKeys(std::function<void(const KeyEvent&)> handler) {
  otherKeys_ = std::move(handler);
}

const FocusTarget* FocusGroup::getFocused() const {
  return focused_ < targets_.size() ? &targets_[focused_] : nullptr;
}

bool FocusGroup::available(size_t index) const {
  return index < targets_.size() && targets_[index].isAvailable();
}

void FocusGroup::ensureFocus() {
  // Only a focus the player walked to is kept. A default one is chosen again each time, so a
  // preferred control that has since become available takes it. When nothing is available,
  // focused_ stays as it was.
  if (chosen_ && available(focused_)) return;
  for (const std::string& name : preferred_) {
    for (size_t i = 0; i < targets_.size(); ++i) {
      if (targets_[i].name == name && available(i)) {
        focused_ = i;
        return;
      }
    }
  }
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (available(i)) {
      focused_ = i;
      return;
    }
  }
}

void FocusGroup::walk(int step) {
  const long count = static_cast<long>(targets_.size());
  long index = static_cast<long>(focused_);
  for (long tried = 0; tried < count; ++tried) {
    // Adding count before the second remainder keeps a backward step in range: with three targets,
    // going back from 0 gives (-1 + 3) % 3 = 2. Unavailable targets are stepped over, and after a
    // full round the search ends on the starting one.
    index = ((index + step) % count + count) % count;
    if (available(static_cast<size_t>(index))) {
      focused_ = static_cast<size_t>(index);
      chosen_ = true;
      return;
    }
  }
}

bool FocusGroup::keyPressed(const KeyEvent& event) {
  RefPtr<FocusGroup> self(this);  // a handler may take this group off the stage
  // Remembered before the reveal below, since the walk keys and Return or Space behave differently
  // when this very press made the focus visible.
  const bool wasShown = shown_;
  if (!shown_) setFocusShown(true);

  // An auto-repeat of a bound key skips its binding but may still walk, if it is a walk key too.
  // On a fresh press the first binding of the key takes it.
  if (!event.repeat) {
    for (const Binding& binding : bindings_) {
      if (binding.key != event.key) continue;
      if (binding.pressed) binding.pressed();
      return true;
    }
  }
  const bool backward = isOneOf(event.key, backward_) || (event.key == Key::Tab && event.shift);
  const bool forward = isOneOf(event.key, forward_) || (event.key == Key::Tab && !event.shift);
  if (backward || forward) {
    // The first key only reveals where the focus is; the next ones move it.
    if (!wasShown) return true;
    const size_t before = focused_;
    // Settles on an available target first, so the step starts from there and not from a control
    // that has gone.
    ensureFocus();
    walk(backward ? -1 : 1);
    if (focused_ != before) {
      placeOutline();
      reportFocus(true);
    }
    return true;
  }
  if (event.repeat) return true;
  if (event.key == Key::Return || event.key == Key::Space) {
    if (!wasShown && revealBeforePress_) return true;
    ensureFocus();
    if (available(focused_)) {
      placeOutline();
      targets_[focused_].press();
    }
    return true;
  }
  if (otherKeys_) otherKeys_(event);
  return true;
}

void FocusGroup::keyReleased(const KeyEvent& event) {
  RefPtr<FocusGroup> self(this);
  // Searches in the same order as keyPressed, so press and release reach the same binding.
  for (const Binding& binding : bindings_) {
    if (binding.key != event.key) continue;
    if (binding.released) binding.released();
    return;
  }
}

void FocusGroup::setFocusShown(bool shown) {
  // The focus is settled before shown_ changes, so the outline and the report below see its final
  // place. Hiding leaves focused_ and chosen_ alone, and the next reveal returns to a control the
  // player walked to, if it is still available.
  if (shown) ensureFocus();
  if (shown == shown_) return;
  shown_ = shown;
  placeOutline();
  reportFocus();
}

void FocusGroup::placeOutline() {
  const bool visible = shown_ && available(focused_);
  if (!visible) {
    outline_->setVisible(false);
    return;
  }
  const FocusTarget& target = targets_[focused_];
  // The rings are rebuilt only when the outline moves to another node. For an area of 100 by 40 at
  // the origin, the outer ring starts at (-5, -5) and measures 110 by 50; the inner one starts at
  // (-2, -2) and measures 104 by 44.
  if (outline_->getParent() != target.node.get()) {
    outline_->removeFromParent();
    outline_->removeAllChildren();
    const Rect& area = target.area;
    const Rect outer(area.origin.x - kMargin - kOuterWidth, area.origin.y - kMargin - kOuterWidth,
                     area.size.width + 2 * (kMargin + kOuterWidth),
                     area.size.height + 2 * (kMargin + kOuterWidth));
    addColorRing(outline_.get(), outer, kOuterWidth, kOuterColour);
    const Rect inner(outer.origin.x + kOuterWidth, outer.origin.y + kOuterWidth,
                     outer.size.width - 2 * kOuterWidth, outer.size.height - 2 * kOuterWidth);
    addColorRing(outline_.get(), inner, kInnerWidth, kInnerColour);
    target.node->addChild(outline_.get(), kOutlineZ);
  }
  outline_->setVisible(true);
}

void FocusGroup::reportFocus(bool walked) {
  const bool visible = shown_ && available(focused_);
  const std::string name = visible ? targets_[focused_].name : std::string();
  // Only what changes for the player: a group with nothing to show says "none" once.
  if (name == reported_) return;
  // Stored before the callbacks run, so a nested report of the same focus stops at the check
  // above.
  reported_ = name;
  if (Trace::active()) {
    Trace::emit("focus",
                {{"scene", Value(sceneNameOf(node_))}, {"name", visible ? Value(name) : Value()}});
  }
  if (!visible) return;
  // The listener is the game's, and may take the group off the stage or add targets.
  RefPtr<FocusGroup> self(this);
  // A copy, because the listener may add targets and so move the vector's storage while its own
  // function is running.
  const FocusTarget target = targets_[focused_];
  if (target.focused) target.focused();
  Director::getInstance()->focusCameToRest(target, walked);
}

void FocusGroup::nodeEntered() {
  Director::getInstance()->addFocusGroup(this);
}

void FocusGroup::nodeExited() {
  Director::getInstance()->removeFocusGroup(this);
  // The next visit starts with the focus hidden, and clearing reported_ makes its first report
  // count as a change, even if it is the same name.
  shown_ = false;
  reported_.reset();
  if (outline_) outline_->removeFromParent();
}

void FocusGroup::detach() {
  // A running node is leaving its group behind, so the exit work is done here while the two are
  // still bound.
  if (node_ && node_->isRunning()) nodeExited();
  node_ = nullptr;
}

}  // namespace engine
