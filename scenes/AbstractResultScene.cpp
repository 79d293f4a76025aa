/*
 * Lays out the screen after a play: a message, share buttons, the two ways on, and promotion
 * buttons where the host offers them. init() makes the nodes, then addKeys() finds the buttons
 * again by name, so the names tie the two together. Entering speaks whatever setMessage() has put
 * in the label and, after a delay, asks for the advertisements and the review. Share taps go to
 * virtual handlers that are empty here; share() is there for an override to send the tracking and
 * then post.
 */
#include "scenes/AbstractResultScene.h"

#include "app/SelfVoicing.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/Layer.h"
#include "engine/core/Menu.h"
#include "native/CommonNative.h"
#include "native/Host.h"
#include "scenes/GameFeatBanner.h"
#include "widgets/WidgetStyle.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "ResultScene";
constexpr const char* kMessageFont = "Arial Rounded MT Bold";
constexpr float kMessageFontSize = 15.0f;

// A labelled button at z 0. It is named before anything else happens to it, so that hiding
// it while the screen is built (no retry after an ending, promotions off) reaches the trace.
UIButtonOption* addButton(Node* parent, const char* picture, const char* text, const Vec2& at,
                          const char* name, UIButtonOption::Callback action) {
  // A failed creation is logged with the name and gives null, so callers have to test the result
  // before using it. The text is optional: the share buttons pass null and rely on their picture.
  UIButtonOption* button = UIButtonOption::create(picture, std::move(action));
  if (!button) {
    ENGINE_LOGE(kLogTag, "the button %s could not be made", name);
    return nullptr;
  }
  button->setName(name);
  if (text) button->setText(text);
  button->setPosition(at);
  parent->addChild(button, 0);
  return button;
}

}  // namespace

// Fails without the application object, or when the title or retry button could not be made; a
// missing share or promotion button is tolerated. setMessage() and onEnter() use messageLabel
// untested, so they need a successful init().
bool AbstractResultScene::init() {
  if (!AbstractScene::init()) return false;
  if (!app) {
    ENGINE_LOGE(kLogTag, "no application object: the result screen cannot be built");
    return false;
  }
  const float w = winSize.width, h = winSize.height;
  const float cx = w * 0.5f, cy = h * 0.5f;

  addChild(ColorLayer::create(Color4B(0, 0, 0, 255), w, h), 0);

  ColorLayer* rule = ColorLayer::create(Color4B(widget_style::kTextBlue, 255), 200, 3);
  // The rule is placed by its left edge: 200 wide at cx - 100 it is centred, e.g. from 60 to 260
  // on a screen 320 wide.
  rule->setPosition(cx - 100, cy + 128);
  addChild(rule, 0);

  messageLabel = Label::createWithSystemFont("", kMessageFont, kMessageFontSize, Size(w, 100),
                                             TextHAlignment::Center, TextVAlignment::Center);
  messageLabel->setTextColor(widget_style::kTextBlue);
  messageLabel->setPosition(cx, cy + 80);
  messageLabel->setName("result_message");
  addChild(messageLabel.get(), 0);

  const struct {
    const char* picture;
    float dx;
    const char* name;
    // These point to virtual members, so a call through the pointer still reaches a subclass's
    // override.
    void (AbstractResultScene::*click)();
    const char* spokenName;
  } shares[] = {
      {"result_btn_fb.png", -80, "result_facebook", &AbstractResultScene::onClickFb,
       "分享到Facebook"},
      {"result_btn_tw.png", 0, "result_twitter", &AbstractResultScene::onClickTw, "分享到Twitter"},
      {"result_btn_line.png", 80, "result_line", &AbstractResultScene::onClickLine, "分享到LINE"},
  };
  for (const auto& share : shares) {
    UIButtonOption* button =
        addButton(this, share.picture, nullptr, Vec2(cx + share.dx, cy - 12), share.name,
                  [this, click = share.click](UIButtonOption*) { (this->*click)(); });
    if (button) button->setSpokenName(share.spokenName);
  }

  titleButton = addButton(this, "result_bg_btn_1.png", "返回标题", Vec2(cx - 80, cy - 98),
                          "result_title", [this](UIButtonOption*) { app->showTitle(); });
  retryButton = addButton(this, "result_bg_btn_1.png", "重试", Vec2(cx + 80, cy - 98),
                          "result_retry", [this](UIButtonOption*) {
                            CommonNative::hideAdIconBanner();
                            app->showPlay(app->currentSituation);
                          });

  const bool promoted = app->promotionsEnabled;
  // A host without the app wall or the platform page gets no button that leads there.
  const HostFeatures offered = CommonNative::hostFeatures();
  if (offered.appWall) {
    UIButtonOption* wall =
        addButton(this, "result_bg_btn_2.png", "讨厌二选一\n请点这里", Vec2(cx - 80, cy - 158),
                  "result_gamefeat", [this](UIButtonOption*) { onClickGf(); });
    // Two separate tests: the host decides whether the button exists, the promotion switch whether
    // it is seen. With the wall offered and promotions off, the button is there but hidden.
    if (wall) wall->setVisible(promoted);
  }
  if (offered.platformScreen) {
    UIButtonOption* platform =
        addButton(this, "result_bg_btn_2.png", "和丸男交谈", Vec2(cx + 80, cy - 158),
                  "result_platform", [this](UIButtonOption*) { onClickPf(); });
    if (platform) platform->setVisible(promoted);
  }
  addKeys();
  return titleButton && retryButton;
}

void AbstractResultScene::addKeys() {
  // These names must match those given in init(). A button that was not built is looked up as
  // null, stays null through the cast and is left out, so this has to run after the buttons are
  // added.
  static const char* const kReadingOrder[] = {
      "result_facebook", "result_twitter",  "result_line",    "result_title",
      "result_retry",    "result_gamefeat", "result_platform"};
  for (const char* name : kReadingOrder) {
    if (auto* button = dynamic_cast<UIButtonOption*>(getChildByName(name)))
      keys()->addTarget(button->focusTarget());
  }
  // Retry where the screen shows it, else the way back to the title.
  keys()->setPreferredFocus({"result_retry", "result_title"});
  keys()->bindKeyToTarget(Key::Escape, "result_title");
}

void AbstractResultScene::onEnter() {
  AbstractScene::onEnter();
  self_voicing::say(messageLabel->getString());
  runAction(Sequence::create({Delay::create(kServicesDelay), CallFunc::create([this] {
                                showOverlay();
                                CommonNative::showAdIconBanner();
                                CommonNative::showReview();
                              })}));
}

void AbstractResultScene::onExit() {
  AbstractScene::onExit();
}

void AbstractResultScene::onClickGf() {
  app->showGFWall();
}

void AbstractResultScene::onClickPf() {
  CommonNative::showPlatform();
}

void AbstractResultScene::onClickTw() {}

void AbstractResultScene::onClickFb() {}

void AbstractResultScene::onClickLine() {}

void AbstractResultScene::showOverlay() {
  CommonNative::showOverlay();
}

void AbstractResultScene::setMessage(const std::string& text) {
  messageLabel->setString(text);
  Trace::emit("label", {{"scene", Value(getName())},
                        {"name", Value(messageLabel->getName())},
                        {"text", Value(text)}});
}

void AbstractResultScene::addPromotionBanner() {
  // A height of exactly 480 counts as short; 568 gets the banner. Only a banner that was really
  // made becomes a keyboard target.
  if (winSize.height <= 480) return;
  if (MenuItemImage* banner = addGameFeatBanner(this, app, kBannerZ))
    keys()->addTarget(FocusTarget::forMenuItem("result_banner", banner));
}

void AbstractResultScene::trackTap(const std::string& screen, const std::string& action) {
  // With screen "result" and action "line", the event carries "result", "line", "line" and 1, and
  // the second tracker gets "result_line".
  CommonNative::trackEvent(screen.c_str(), action.c_str(), action.c_str(), 1);
  CommonNative::trackMbgad((screen + "_" + action).c_str(), "", "");
}

void AbstractResultScene::share(const std::string& screen, const std::string& service,
                                ShareCall post, const std::string& image) {
  // Tracking first: the share may take the player out of the game.
  trackTap(screen, service);
  // Kept in a named string because post takes plain pointers: the characters must live until the
  // call returns.
  const std::string url = app->settings.publicShareLink();
  post(kShareText, url.c_str(), image.c_str());
}
