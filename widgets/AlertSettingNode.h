#pragma once
// The settings panel: a sound switch and a push-notification switch over the player's
// stored settings, and an OK button that closes it. A switch shows state 0 (the "on"
// picture) for a setting that is on; a tap flips it and stores the new value at once, and
// for sound sets both volumes at once. A host without push notifications gets the sound
// switch alone, in the middle.
//
// An arrow beside OK turns to the second page, the reading-comfort switches (reading aloud,
// high contrast, larger text, skipping read stagings), each stored at once as well; the
// arrow on the other side turns back. Texts already drawn keep their look: high contrast
// and larger text show on the next page or pop-up drawn.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/MenuItem.h"
#include "widgets/AbstractAlertNode.h"

class AlertSettingNode : public AbstractAlertNode {
 public:
  // The switches' names.
  static constexpr const char* kSoundSwitchName = "setting_sound";
  static constexpr const char* kPushSwitchName = "setting_push";
  // The OK button's name for the keyboard focus.
  static constexpr const char* kOkName = "setting_ok";
  // The second page's switches and the arrows between the pages.
  static constexpr const char* kSelfVoicingSwitchName = "setting_self_voicing";
  static constexpr const char* kHighContrastSwitchName = "setting_high_contrast";
  static constexpr const char* kLargeTextSwitchName = "setting_large_text";
  static constexpr const char* kSkipReadSwitchName = "setting_skip_read";
  static constexpr const char* kNextPageName = "setting_next_page";
  static constexpr const char* kPreviousPageName = "setting_previous_page";

  static AlertSettingNode* create();
  bool init() override;

  // The actions of the two switches and of the OK button.
  void toggleSound(engine::MenuItem* sender);
  void togglePush(engine::MenuItem* sender);
  void onClick(engine::MenuItem* sender);
  // Empties the pop-up and takes it off its parent.
  void dispose();
  // Shows page 0 (sound and push) or page 1 (reading comfort).
  void showPage(int page);
  int getPage() const { return page_; }

 private:
  // A switch with its caption above it, both straight on the pop-up.
  bool addSwitch(const engine::Vec2& position, const char* caption, const char* name, bool on,
                 engine::MenuItem::Callback action);
  // The second page, inside the panel (panel coordinates), hidden until turned to.
  bool addComfortPage(engine::Node* panel);
  // An arrow's turn: the page, and its switches said with their states.
  void turnToPage(int page);

  std::vector<engine::Node*> firstPage_;  // its switches and captions (children of this)
  engine::Node* comfortPage_ = nullptr;   // a child of the panel
  engine::MenuItem* nextArrow_ = nullptr;
  engine::MenuItem* previousArrow_ = nullptr;
  int page_ = 0;
  // What each page's switches say (caption and state), in reading order.
  std::vector<std::function<std::string()>> pageWords_[2];
};
