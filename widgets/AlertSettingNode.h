#pragma once
// The settings panel: a sound switch and a push-notification switch over the player's
// stored settings, and an OK button that closes it. A switch shows state 0 (the "on"
// picture) for a setting that is on; a tap flips it and stores the new value at once, and
// for sound sets both volumes at once. A host without push notifications gets the sound
// switch alone, in the middle.

#include "engine/core/MenuItem.h"
#include "widgets/AbstractAlertNode.h"

class AlertSettingNode : public AbstractAlertNode {
 public:
  // The switches' names.
  static constexpr const char* kSoundSwitchName = "setting_sound";
  static constexpr const char* kPushSwitchName = "setting_push";
  // The OK button's name for the keyboard focus.
  static constexpr const char* kOkName = "setting_ok";

  static AlertSettingNode* create();
  bool init() override;

  // The actions of the two switches and of the OK button.
  void toggleSound(engine::MenuItem* sender);
  void togglePush(engine::MenuItem* sender);
  void onClick(engine::MenuItem* sender);
  // Empties the pop-up and takes it off its parent.
  void dispose();

 private:
  // A switch with its caption above it, both straight on the pop-up.
  bool addSwitch(const engine::Vec2& position, const char* caption, const char* name, bool on,
                 engine::MenuItem::Callback action);
};
