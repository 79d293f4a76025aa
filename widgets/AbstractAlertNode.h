#pragma once
// The base of every pop-up: a black backdrop over the whole screen that takes every tap the
// pop-up's own controls do not, so nothing behind it hears a touch while it is up; and the
// appear animation, in which every child but the backdrop grows out of nothing with a small
// overshoot. The creator adds the pop-up to its scene (at z 99) and then calls show().
// While it is up it holds the keys as well: its own focus group, entered after its scene's,
// is the innermost one.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/FocusGroup.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/Node.h"

// The base duration of the appear animation, in seconds: 0.2 + 0.15 + 0.15 of it.
constexpr float kTransitionDuration = 0.3f;

class AbstractAlertNode : public engine::Node {
 public:
  // The tag of the backdrop's menu and item; show() leaves children with it alone.
  static constexpr int kBackdropTag = 999;

  // A bare pop-up with only the backdrop.
  static AbstractAlertNode* create();
  bool init() override;

  void show();
  // Called when the appear animation has ended.
  virtual void didShow() {}
  // Self-voicing says these, one after the other, when the pop-up comes up (its message, then
  // its buttons), before the control the focus rests on.
  void setSpokenLines(std::vector<std::string> lines) { spokenLines = std::move(lines); }
  void onEnter() override;

 protected:
  // A menu for controls placed straight on the pop-up, items in screen coordinates. Its frame
  // is the screen with its corner at (0, 0), so in show() it grows about the screen's centre
  // like the panel, instead of flying in from the corner as a bare menu would.
  engine::Menu* createScreenMenu(const std::vector<engine::MenuItem*>& items) const;

  // A text of the pop-ups: their font and blue (the dark ink under high contrast), centred in
  // its area (height 0: as high as the text needs).
  static engine::Label* createText(const std::string& text, float fontSize,
                                   const engine::Size& area);
  // A panel button: the button picture with its text (size 16) centred on it, and a dark
  // outline round it under high contrast.
  static engine::MenuItemImage* createPanelButton(const std::string& text, int tag,
                                                  engine::MenuItem::Callback action);

  // The pop-up's controls for the keyboard, in reading order; made on first use.
  engine::FocusGroup* keys();

  // The visible size, read when the pop-up is built.
  engine::Size winSize;

 private:
  std::vector<std::string> spokenLines;
};
