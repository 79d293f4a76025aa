#pragma once
// The game's one button: a picture with a centred text on top. A tap plays the click sound,
// pulses the whole button (1.2 and back, 0.05 s each) and only then runs the action, so
// the action always comes 0.1 s after the tap. The button never disables itself: callers
// that must not fire twice disable it inside their action.

#include <functional>
#include <string>

#include "engine/core/FocusGroup.h"
#include "engine/core/Geometry.h"
#include "engine/core/Label.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Node.h"

// The text colour; every button of the game uses the blue.
enum class LabelColor : int { Blue = 0, White = 1 };

class UIButtonOption : public engine::Node {
 public:
  using Callback = std::function<void(UIButtonOption* sender)>;

  static UIButtonOption* create(const std::string& pictureFile, Callback callback);
  static UIButtonOption* create(const std::string& pictureFile, Callback callback,
                                LabelColor color);
  // This init overloads the base's, not hides it.
  using engine::Node::init;
  bool init(const std::string& pictureFile, Callback callback, LabelColor color);

  void setText(const std::string& text);
  // What a voice says for the button when the focus comes to it: by default its text; a
  // picture without one needs a name of its own.
  void setSpokenName(const std::string& name) { spokenName = name; }
  std::string getSpokenName() const;
  // A disabled button looks the same and ignores taps (they reach whatever lies behind).
  void setEnable(bool enabled);
  bool isEnable() const;
  // Only the low 8 bits count (306 gives 50); the text keeps its own opacity.
  void setBtnOpacity(int opacity);
  // Hiding or showing a named button reports its state to the trace, as enabling and
  // opacity changes do ("button": scene, name, visible, enabled, opacity).
  void setVisible(bool visible) override;

  // Does what a tap does (the click, the pulse, then the action), for the keyboard.
  void press();
  // The button as a control the keyboard focus can rest on, named as the button is; the
  // focus skips it while it is hidden or disabled.
  engine::FocusTarget focusTarget();

  const engine::Size& getBtnSize() const { return btnSize; }
  engine::Label* getLabel() const { return label.get(); }
  engine::MenuItemImage* getMenuItem() const { return menuItem.get(); }

 private:
  void onClick();
  void traceState() const;

  engine::Size btnSize;
  std::string spokenName;
  Callback callback;
  engine::RefPtr<engine::Label> label;
  engine::RefPtr<engine::MenuItemImage> menuItem;
};
