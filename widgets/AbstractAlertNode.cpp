#include "widgets/AbstractAlertNode.h"

#include <algorithm>
#include <cmath>

#include "app/SelfVoicing.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "widgets/ComfortStyle.h"
#include "widgets/WidgetStyle.h"

using namespace engine;

namespace {

constexpr const char* kBackdropPicture = "popup_bg_black.png";
constexpr const char* kButtonPicture = "popup_btn_bg.png";
constexpr float kButtonFontSize = 16.0f;
constexpr float kStartScale = 0.001f;

// kTransitionDuration is a float, 0.3 give or take 1e-8; taken as it is, the 0.5 s chain
// would end a frame late on the 60 Hz clock (actions end within 1e-9 s of their time).
double exactSeconds(float value) {
  return std::round(static_cast<double>(value) * 1e6) / 1e6;
}

// The backdrop must take taps anywhere on the screen even when its picture is missing or
// smaller than the screen: its item is made at least screen-sized, the picture centred in it.
void coverScreen(MenuItemImage* item, const Size& screen) {
  const Size picture = item->getContentSize();
  const Size covered(std::max(picture.width, screen.width),
                     std::max(picture.height, screen.height));
  if (covered == picture) return;
  if (picture.width <= 0.0f || picture.height <= 0.0f) {
    ENGINE_LOGW("AbstractAlertNode", "no backdrop picture; the pop-up still holds every tap");
  }
  item->setContentSize(covered);
  const Vec2 inset((covered.width - picture.width) * 0.5f,
                   (covered.height - picture.height) * 0.5f);
  for (Sprite* sprite : {item->getNormalImage(), item->getSelectedImage()}) {
    if (sprite) sprite->setPosition(inset);
  }
}

}  // namespace

AbstractAlertNode* AbstractAlertNode::create() {
  return makeAutoreleased<AbstractAlertNode>();
}

bool AbstractAlertNode::init() {
  if (!Node::init()) return false;
  winSize = Director::getInstance()->getVisibleSize();

  MenuItemImage* backdrop = MenuItemImage::create(kBackdropPicture, kBackdropPicture, nullptr);
  if (!backdrop) return false;
  coverScreen(backdrop, winSize);
  backdrop->setPosition(Vec2(winSize.width * 0.5f, winSize.height * 0.5f));
  backdrop->setTag(kBackdropTag);

  Menu* menu = Menu::createWithItems({backdrop});
  if (!menu) return false;
  menu->setPosition(Vec2(0.0f, 0.0f));
  menu->setTag(kBackdropTag);
  addChild(menu);
  return true;
}

Menu* AbstractAlertNode::createScreenMenu(const std::vector<MenuItem*>& items) const {
  Menu* menu = Menu::createWithItems(items);
  if (!menu) return nullptr;
  menu->setContentSize(winSize);
  menu->setAnchorPoint(Vec2(0.5f, 0.5f));
  menu->setPosition(Vec2(winSize.width * 0.5f, winSize.height * 0.5f));
  return menu;
}

Label* AbstractAlertNode::createText(const std::string& text, float fontSize, const Size& area) {
  Label* label = Label::createWithSystemFont(text, widget_style::kPopupFont, fontSize, area,
                                             TextHAlignment::Center, TextVAlignment::Center);
  if (label) {
    label->setTextColor(comfort_style::textColour(widget_style::kTextBlue,
                                                  comfort_style::isOn(Comfort::HighContrast)));
  }
  return label;
}

MenuItemImage* AbstractAlertNode::createPanelButton(const std::string& text, int tag,
                                                    MenuItem::Callback action) {
  MenuItemImage* button = MenuItemImage::create(kButtonPicture, kButtonPicture, std::move(action));
  if (!button) return nullptr;
  button->setTag(tag);
  const Size size = button->getContentSize();
  if (Label* label = createText(text, kButtonFontSize, size)) {
    label->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
    button->addChild(label);
  }
  comfort_style::setOutline(button, size, comfort_style::isOn(Comfort::HighContrast));
  return button;
}

FocusGroup* AbstractAlertNode::keys() {
  if (!getFocusGroup()) setFocusGroup(FocusGroup::create());
  return getFocusGroup();
}

void AbstractAlertNode::onEnter() {
  // Before the children enter: the focus group, entering after them, says its control last.
  for (const std::string& line : spokenLines)
    self_voicing::say(line);
  Node::onEnter();
}

void AbstractAlertNode::show() {
  const double grow = exactSeconds(kTransitionDuration) / 1.5;
  const double settle = exactSeconds(kTransitionDuration) / 2.0;
  for (const auto& child : getChildren()) {
    if (child->getTag() == kBackdropTag) continue;
    child->setScale(kStartScale);
    child->runAction(Sequence::create({ScaleTo::create(grow, 1.1f), ScaleTo::create(settle, 0.9f),
                                       ScaleTo::create(settle, 1.0f)}));
  }
  // The action belongs to this node, so the pointer it holds cannot dangle.
  runAction(Sequence::create({Delay::create(grow + settle + settle), CallFunc::create([this] {
                                RefPtr<AbstractAlertNode> self(this);
                                didShow();
                              })}));
}
