#pragma once
// Told which button of an AlertNode was pressed: the pop-up's own tag (whatever its creator
// set, the engine's default otherwise) and the button's tag (0 first, 1 second).

class AlertNodeDelegate {
 public:
  virtual ~AlertNodeDelegate() = default;
  virtual void onAlertClick(int alertTag, int buttonTag) {
    (void)alertTag;
    (void)buttonTag;
  }
};
