#pragma once
// The close of an ending, about 55.5 s at normal speed: the ending's picture with its text
// scrolling up through a window at the bottom (0-14 s), a fade to black (13-14 s), the
// staff roll beside a slide show of eight thumbnails (14.5-46.5 s), "ending_fin.png" rising
// through the screen (from 47.5 s), and "ending_velmora.png" rising to the centre
// (53-55.5 s), where it waits for a touch. A touch on the waiting picture leads to the true
// end once all eight endings are cleared, else (after the picture fades out) to the fin
// result.
//
// A finger held down before that runs the whole scene ten times faster. The scheduler's
// time scale is engine-wide, so this scene puts it back to 1 whenever the finger is lifted
// or its touch is cancelled, and when the scene leaves the stage: nothing after the ending
// may inherit the fast-forward. The music keeps its own speed.

#include <string>

#include "app/AbstractScene.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Label.h"
#include "engine/core/Touch.h"

class EndingScene : public AbstractScene {
 public:
  static constexpr const char* kClassName = "EndingScene";
  static constexpr int kThumbnailTag = 99;
  static constexpr int kFinalPictureTag = 33;
  static constexpr int kThumbnailCount = 8;
  // The last slide, common to both sets.
  static constexpr int kLastThumbnail = 14;
  static constexpr float kFastForward = 10.0f;
  static constexpr float kTextWindowHeight = 220.0f;
  // The ending text: lines centred in a label as wide as the screen less a margin on each
  // side (storycheck measures the story's ending texts with these).
  static constexpr const char* kTextFont = "Arial Rounded MT Bold";
  static constexpr float kEndingTextSize = 16.0f;
  static constexpr float kEndingTextSideMargin = 10.0f;
  static constexpr float kEndingTextAreaHeight = 480.0f;

  static engine::Scene* createScene();
  // The cast list as the staff roll shows it, in one piece.
  static std::string staffRollText();
  // The picture number of a slide: 14 for the last, else the even or the odd series.
  static int thumbnailNumber(int counter, bool evenSeries);

  bool init() override;
  void onEnter() override;
  void onExit() override;

  bool onTouchBegan(const engine::Touch& touch);
  void onTouchMoved(const engine::Touch& touch);
  void onTouchEnded(const engine::Touch& touch);
  void onTouchCancelled(const engine::Touch& touch);
  void addKeys();

  // The phases, each started by the one before.
  void doStaffRole();
  void nextThumImage();
  void playStaffRole();
  void playVelmora();
  void playFin();
  void hideFin();
  void showShare();

  // True once the final picture has arrived: a touch then leaves the scene.
  bool isFinWaiting() const { return finWaiting; }
  engine::Label* getEndingLabel() const { return endingLabel.get(); }
  engine::ClippingNode* getTextWindow() const { return textWindow.get(); }
  engine::Label* getStaffRollLabel() const { return staffRollLabel.get(); }

 private:
  // The ending's closing text from "ending.plist"; empty (and logged) when the file has no
  // string for it.
  std::string endingText() const;
  bool isTall() const { return winSize.height > 480; }

  bool thumEvenSeries = false;
  int thumCounter = -1;
  engine::RefPtr<engine::ClippingNode> textWindow;
  engine::RefPtr<engine::Label> endingLabel;
  engine::RefPtr<engine::Label> staffRollLabel;
  bool finWaiting = false;
};
