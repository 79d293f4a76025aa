#include "widgets/AlertSettingNode.h"

#include <iterator>
#include <string>

#include "app/GameApp.h"
#include "app/SelfVoicing.h"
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

// The second page: two rows of two switches in the panel's upper part, over the OK button
// (panel coordinates, from its lower left corner), each caption above its switch.
constexpr const char* kNextPagePicture = "select_btn_r.png";
constexpr const char* kPreviousPagePicture = "select_btn_l.png";
constexpr float kArrowSpread = 100.0f;  // either side of OK
constexpr float kComfortColumnSpread = 65.0f;
constexpr float kComfortUpperRow = 145.0f;
constexpr float kComfortLowerRow = 100.0f;
constexpr float kComfortCaptionRise = 25.0f;
constexpr float kComfortCaptionSize = 14.0f;
constexpr float kComfortCaptionWidth = 120.0f;

struct ComfortSwitch {
  Comfort comfort;
  const char* caption;
  const char* name;
};
constexpr ComfortSwitch kComfortSwitches[] = {
    {Comfort::SelfVoicing, "朗读", AlertSettingNode::kSelfVoicingSwitchName},
    {Comfort::HighContrast, "高对比度", AlertSettingNode::kHighContrastSwitchName},
    {Comfort::LargeText, "大字", AlertSettingNode::kLargeTextSwitchName},
    {Comfort::SkipReadStagings, "跳过已读", AlertSettingNode::kSkipReadSwitchName},
};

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

void storeComfort(MenuItem* sender, Comfort comfort) {
  auto* toggle = dynamic_cast<MenuItemToggle*>(sender);
  if (!toggle) {
    ENGINE_LOGW("AlertSettingNode", "a switch action without its switch; nothing changed");
    return;
  }
  if (GameApp* app = GameApp::getInstance())
    app->setComfort(comfort, toggle->getSelectedIndex() == kStateOn);
}

// A switch for the keyboard: named with its caption and state, and saying its new state when
// a key turns it over.
std::function<std::string()> switchWords(MenuItemToggle* toggle, const std::string& caption) {
  return [toggle, caption] {
    return caption + (toggle->getSelectedIndex() == kStateOn ? "：开" : "：关");
  };
}

FocusTarget switchTarget(const char* name, MenuItemToggle* toggle, const std::string& caption) {
  FocusTarget target = FocusTarget::forMenuItem(name, toggle);
  auto words = switchWords(toggle, caption);
  target.spokenName = words;
  target.press = [press = target.press, words] {
    press();
    self_voicing::say(words());
  };
  return target;
}

// A picture button's spoken name, or a panel button's text.
FocusTarget namedTarget(const char* name, MenuItem* item, const std::string& spoken) {
  FocusTarget target = FocusTarget::forMenuItem(name, item);
  target.spokenName = [spoken] { return spoken; };
  return target;
}

MenuItemToggle* makeSwitch(bool on, MenuItem::Callback action) {
  MenuItemImage* onItem = MenuItemImage::create(kSwitchOnPicture, kSwitchOnPicture, nullptr);
  MenuItemImage* offItem = MenuItemImage::create(kSwitchOffPicture, kSwitchOffPicture, nullptr);
  if (!onItem || !offItem) return nullptr;
  MenuItemToggle* toggle = MenuItemToggle::create(std::move(action), {onItem, offItem});
  if (toggle) toggle->setSelectedIndex(on ? kStateOn : kStateOff);
  return toggle;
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
  // The second page and the arrows between the pages, either side of OK.
  nextArrow_ = MenuItemImage::create(kNextPagePicture, kNextPagePicture,
                                     [this](MenuItem*) { turnToPage(1); });
  previousArrow_ = MenuItemImage::create(kPreviousPagePicture, kPreviousPagePicture,
                                         [this](MenuItem*) { turnToPage(0); });
  if (!nextArrow_ || !previousArrow_ || !addComfortPage(panel)) return false;
  const float okX = panel->getContentSize().width * 0.5f;
  nextArrow_->setPosition(Vec2(okX + kArrowSpread, kOkButtonY));
  nextArrow_->setName(kNextPageName);
  previousArrow_->setPosition(Vec2(okX - kArrowSpread, kOkButtonY));
  previousArrow_->setName(kPreviousPageName);
  okMenu->addChild(nextArrow_);
  okMenu->addChild(previousArrow_);

  // The switches come first in reading order, then the bottom row as it stands (back, OK,
  // next); the focus starts on OK, which Escape presses. What the page does not show the
  // focus passes by.
  keys()->addTarget(namedTarget(kPreviousPageName, previousArrow_, "上一页"));
  keys()->addTarget(namedTarget(kOkName, ok, kOkText));
  keys()->addTarget(namedTarget(kNextPageName, nextArrow_, "下一页"));
  setSpokenLines({"设置"});
  keys()->setPreferredFocus({kOkName});
  keys()->bindKeyToTarget(Key::Escape, kOkName);
  showPage(0);
  return built;
}

bool AlertSettingNode::addComfortPage(Node* panel) {
  GameApp* app = GameApp::getInstance();
  comfortPage_ = Node::create();
  Menu* menu = Menu::create();
  if (!comfortPage_ || !menu) return false;
  menu->setPosition(Vec2(0.0f, 0.0f));
  comfortPage_->addChild(menu);
  panel->addChild(comfortPage_, 1);
  const float middle = panel->getContentSize().width * 0.5f;
  for (size_t n = 0; n < std::size(kComfortSwitches); ++n) {
    const ComfortSwitch& row = kComfortSwitches[n];
    const Vec2 position(middle + (n % 2 == 0 ? -kComfortColumnSpread : kComfortColumnSpread),
                        n < 2 ? kComfortUpperRow : kComfortLowerRow);
    const Comfort comfort = row.comfort;
    MenuItemToggle* toggle =
        makeSwitch(app && app->getComfort(comfort),
                   [comfort](MenuItem* sender) { storeComfort(sender, comfort); });
    if (!toggle) return false;
    toggle->setPosition(position);
    toggle->setName(row.name);
    menu->addChild(toggle);
    keys()->addTarget(switchTarget(row.name, toggle, row.caption));
    pageWords_[1].push_back(switchWords(toggle, row.caption));

    Label* text = createText(row.caption, kComfortCaptionSize,
                             Size(kComfortCaptionWidth, toggle->getContentSize().height));
    if (!text) return false;
    text->setPosition(Vec2(position.x, position.y + kComfortCaptionRise));
    comfortPage_->addChild(text);
  }
  return true;
}

void AlertSettingNode::showPage(int page) {
  page_ = page == 1 ? 1 : 0;
  for (Node* node : firstPage_)
    node->setVisible(page_ == 0);
  if (comfortPage_) comfortPage_->setVisible(page_ == 1);
  if (nextArrow_) nextArrow_->setVisible(page_ == 0);
  if (previousArrow_) previousArrow_->setVisible(page_ == 1);
}

void AlertSettingNode::turnToPage(int page) {
  showPage(page);
  // The arrow pressed has gone with the page it was on: the voice says what is there now.
  std::string words;
  for (const auto& switchSaid : pageWords_[page_])
    words += (words.empty() ? "" : "，") + switchSaid();
  self_voicing::say(words);
}

bool AlertSettingNode::addSwitch(const Vec2& position, const char* caption, const char* name,
                                 bool on, MenuItem::Callback action) {
  MenuItemToggle* toggle = makeSwitch(on, std::move(action));
  if (!toggle) return false;
  toggle->setPosition(position);
  toggle->setName(name);
  Menu* menu = createScreenMenu({toggle});
  if (!menu) return false;
  addChild(menu);
  keys()->addTarget(switchTarget(name, toggle, caption));
  pageWords_[0].push_back(switchWords(toggle, caption));

  Label* text = createText(caption, kCaptionFontSize, toggle->getContentSize());
  if (!text) return false;
  text->setPosition(Vec2(position.x, position.y + kCaptionRise));
  addChild(text);
  firstPage_.push_back(menu);
  firstPage_.push_back(text);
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
  firstPage_.clear();
  comfortPage_ = nullptr;
  nextArrow_ = previousArrow_ = nullptr;
  removeAllChildren();
  removeFromParent();
}
