#include "widgets/AlertSettingNode.h"

#include "app/GameApp.h"
#include "engine/base/Log.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "native/CommonNative.h"
#include "native/Host.h"
#include "widgets/WidgetStyle.h"

using namespace engine;

namespace {

constexpr const char* kPanelPicture = "popup_bg.png";
constexpr const char* kSwitchOnPicture = "setting_btn_on.png";
constexpr const char* kSwitchOffPicture = "setting_btn_off.png";
constexpr const char* kOkText = "OK";
constexpr const char* kSoundCaption = "音声";
constexpr const char* kPushCaption = "通知";
constexpr float kCaptionFontSize = 16.0f;
constexpr float kOkButtonY = 60.0f;
// The switches sit this far either side of the middle, this much above it; their captions
// this much above them.
constexpr float kSwitchSpread = 65.0f;
constexpr float kSwitchRise = 20.0f;
constexpr float kCaptionRise = 33.0f;

constexpr size_t kStateOn = 0;
constexpr size_t kStateOff = 1;

// Writes what the switch that called back now shows; a sender that is no switch changes
// nothing rather than guessing a value.
void storeSwitch(MenuItem* sender, void (GameApp::*store)(bool)) {
  auto* toggle = dynamic_cast<MenuItemToggle*>(sender);
  if (!toggle) {
    ENGINE_LOGW("AlertSettingNode", "a switch action without its switch; nothing changed");
    return;
  }
  if (GameApp* app = GameApp::getInstance()) (app->*store)(toggle->getSelectedIndex() == kStateOn);
}

}  // namespace

AlertSettingNode* AlertSettingNode::create() {
  return makeAutoreleased<AlertSettingNode>();
}

bool AlertSettingNode::init() {
  if (!AbstractAlertNode::init()) return false;
  GameApp* app = GameApp::getInstance();
  if (!app) ENGINE_LOGW("AlertSettingNode", "no application object: the switches show on");
  const Vec2 centre(winSize.width * 0.5f, winSize.height * 0.5f);

  Sprite* panel = Sprite::create(kPanelPicture);
  panel->setPosition(centre);
  addChild(panel);

  // The controls live inside this pop-up, so `this` is alive whenever one is pressed.
  MenuItemImage* ok = createPanelButton(kOkText, 0, [this](MenuItem* sender) { onClick(sender); });
  Menu* okMenu = Menu::create();
  if (!ok || !okMenu) return false;
  ok->setPosition(Vec2(panel->getContentSize().width * 0.5f, kOkButtonY));
  okMenu->addChild(ok);
  okMenu->setPosition(Vec2(0.0f, 0.0f));
  panel->addChild(okMenu, 1);

  const float switchY = centre.y + kSwitchRise;
  // Without push notifications on the host, sound is the only switch: it takes the middle,
  // over the OK button, so the panel keeps its balance.
  bool built = false;
  if (!CommonNative::hostFeatures().pushNotifications) {
    built =
        addSwitch(Vec2(centre.x, switchY), kSoundCaption, kSoundSwitchName,
                  app ? app->getSound() : true, [this](MenuItem* sender) { toggleSound(sender); });
  } else {
    built =
        addSwitch(Vec2(centre.x - kSwitchSpread, switchY), kSoundCaption, kSoundSwitchName,
                  app ? app->getSound() : true,
                  [this](MenuItem* sender) { toggleSound(sender); }) &&
        addSwitch(Vec2(centre.x + kSwitchSpread, switchY), kPushCaption, kPushSwitchName,
                  app ? app->getPush() : true, [this](MenuItem* sender) { togglePush(sender); });
  }
  // The switches come first in reading order; the focus starts on OK, which Escape presses.
  keys()->addTarget(FocusTarget::forMenuItem(kOkName, ok));
  keys()->setPreferredFocus({kOkName});
  keys()->bindKeyToTarget(Key::Escape, kOkName);
  return built;
}

bool AlertSettingNode::addSwitch(const Vec2& position, const char* caption, const char* name,
                                 bool on, MenuItem::Callback action) {
  MenuItemImage* onItem = MenuItemImage::create(kSwitchOnPicture, kSwitchOnPicture, nullptr);
  MenuItemImage* offItem = MenuItemImage::create(kSwitchOffPicture, kSwitchOffPicture, nullptr);
  if (!onItem || !offItem) return false;
  MenuItemToggle* toggle = MenuItemToggle::create(std::move(action), {onItem, offItem});
  if (!toggle) return false;
  toggle->setSelectedIndex(on ? kStateOn : kStateOff);
  toggle->setPosition(position);
  toggle->setName(name);
  Menu* menu = createScreenMenu({toggle});
  if (!menu) return false;
  addChild(menu);
  keys()->addTarget(FocusTarget::forMenuItem(name, toggle));

  Label* text = createText(caption, kCaptionFontSize, offItem->getContentSize());
  if (!text) return false;
  text->setPosition(Vec2(position.x, position.y + kCaptionRise));
  addChild(text);
  return true;
}

void AlertSettingNode::toggleSound(MenuItem* sender) {
  storeSwitch(sender, &GameApp::setSound);
}

void AlertSettingNode::togglePush(MenuItem* sender) {
  storeSwitch(sender, &GameApp::setPush);
}

void AlertSettingNode::onClick(MenuItem*) {
  RefPtr<AlertSettingNode> self(this);
  if (GameApp* app = GameApp::getInstance()) app->playSe(widget_style::kClickSound);
  dispose();
}

void AlertSettingNode::dispose() {
  removeAllChildren();
  removeFromParent();
}
