#pragma once
// A message with one or two buttons (the quit question of the play screen). A press plays
// the click sound, tells the delegate the pop-up's tag and the button's (0 first, 1
// second), and then the pop-up takes itself off the stage, which destroys it. On the
// keyboard the focus starts on the last button, the one that keeps the player where they
// are ("否" of the quit question, or the only one), and Escape presses it; the buttons'
// focus names are alert_0 and alert_1.

#include <string>

#include "engine/core/MenuItem.h"
#include "widgets/AbstractAlertNode.h"
#include "widgets/AlertNodeDelegate.h"

class AlertNode : public AbstractAlertNode {
 public:
  // Without a second text (nullptr) the one button sits in the middle of the panel.
  static AlertNode* create(const std::string& message, const std::string& firstButtonText,
                           const char* secondButtonText = nullptr);
  // This init overloads the base's, not hides it.
  using AbstractAlertNode::init;
  bool init(const std::string& message, const std::string& firstButtonText,
            const char* secondButtonText);

  // Not owned: the delegate must outlive the pop-up or be cleared first.
  void setDelegate(AlertNodeDelegate* newDelegate) { delegate = newDelegate; }
  AlertNodeDelegate* getDelegate() const { return delegate; }

  // The action of both buttons.
  void onClick(engine::MenuItem* sender);
  // Forgets the delegate, empties the pop-up and takes it off its parent.
  void dispose();

 private:
  AlertNodeDelegate* delegate = nullptr;
};
