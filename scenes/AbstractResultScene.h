#pragma once
// The common screen after a play: the message under a thin blue rule, the share row,
// "返回标题" and "重试", and the two promotion buttons the web API can switch on. One second
// after the screen enters it asks for the overlay advertisement, the icon banner and the
// review, once per entry.
//
// The subclasses fill in the message, the share image, the tracking names and the hero's
// little animation through the virtual operations below; the share and promotion buttons
// always go through them, so an override is all a subclass needs.
//
// The promotion buttons follow GameApp::promotionsEnabled as it is when the screen is built:
// a version check that answers later leaves them as they are. A host without the app wall or
// the platform page gets no button (and no banner) that leads there.

#include <string>

#include "app/AbstractScene.h"
#include "engine/core/Label.h"
#include "widgets/UIButtonOption.h"

class AbstractResultScene : public AbstractScene {
 public:
  static constexpr double kServicesDelay = 1.0;
  static constexpr int kBannerZ = 99;
  static constexpr float kLogoRise = 160.0f;
  static constexpr double kLogoFrameSeconds = 0.125;
  // Shared by both result screens, with GameApp::settings.publicShareLink() as the link.
  static constexpr const char* kShareText =
      "【Dorvale】。到底要怎样做才有未来？和平男一起开辟未来吧 #velmora";

  virtual void onClickGf();
  virtual void onClickPf();
  virtual void onClickTw();
  virtual void onClickFb();
  virtual void onClickLine();
  virtual void showOverlay();

  void onEnter() override;
  void onExit() override;
  bool init() override;

  engine::Label* getMessageLabel() const { return messageLabel.get(); }
  UIButtonOption* getTitleButton() const { return titleButton.get(); }
  UIButtonOption* getRetryButton() const { return retryButton.get(); }

 protected:
  using ShareCall = void (*)(const char* text, const char* url, const char* image);

  // Shows the text and reports it to the trace as the label "result_message".
  void setMessage(const std::string& text);
  // The game-feat banner along the bottom; short screens have no room for it, and a host
  // without the app wall gets none.
  void addPromotionBanner();
  // What every share and promotion tap sends first: the event, then the ad tracker's
  // "<screen>_<action>".
  // The buttons in reading order for the keyboard.
  void addKeys();
  static void trackTap(const std::string& screen, const std::string& action);
  // The tracking of a share tap, then the share itself.
  void share(const std::string& screen, const std::string& service, ShareCall post,
             const std::string& image);

  engine::RefPtr<engine::Label> messageLabel;
  engine::RefPtr<UIButtonOption> titleButton;
  engine::RefPtr<UIButtonOption> retryButton;
};
