#pragma once
// The result screen after an ending: a nudge towards the share buttons (a congratulation
// once all eight endings are cleared), only "返回标题", centred, the walking hero, shares
// with the picture of the ending just reached, and the overlay advertisement on every entry.

#include <string>

#include "scenes/AbstractResultScene.h"

class ResultFinScene : public AbstractResultScene {
 public:
  static constexpr const char* kClassName = "ResultFinScene";
  static constexpr const char* kAllClearedMessage =
      "恭喜你完成了游戏\n \n要去SNS查看\n游戏完成率吗？";
  static constexpr const char* kMoreEndingsMessage =
      "去SNS查看\n完成率怎么样？\n \n说不定还有没看到的结局...";

  static engine::Scene* createScene();

  void onClickGf() override;
  void onClickPf() override;
  void onClickTw() override;
  void onClickFb() override;
  void onClickLine() override;

  void onEnter() override;
  bool init() override;

 private:
  // "sns_ending_<n>.png" of GameApp::currentEnding.
  std::string shareImage() const;
};
