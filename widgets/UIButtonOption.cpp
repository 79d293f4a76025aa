#include "widgets/UIButtonOption.h"

#include "app/GameApp.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/Menu.h"
#include "widgets/WidgetStyle.h"

using namespace engine;

namespace {

constexpr double kPulseStepSeconds = 0.05;
constexpr float kPulseScale = 1.2f;

Color3B textColorFor(LabelColor color) {
  // Anything but the blue is white, also values outside the enumeration.
  return color == LabelColor::Blue ? widget_style::kTextBlue : Color3B::white();
}

}  // namespace

UIButtonOption* UIButtonOption::create(const std::string& pictureFile, Callback callback) {
  return create(pictureFile, std::move(callback), LabelColor::Blue);
}

UIButtonOption* UIButtonOption::create(const std::string& pictureFile, Callback callback,
                                       LabelColor color) {
  return makeAutoreleased<UIButtonOption>(pictureFile, std::move(callback), color);
}

bool UIButtonOption::init(const std::string& pictureFile, Callback action, LabelColor color) {
  if (!Node::init()) return false;
  callback = std::move(action);

  // The item lives inside this button, so the captured pointer cannot outlive it.
  menuItem = MenuItemImage::create(pictureFile, pictureFile, [this](MenuItem*) { onClick(); });
  if (!menuItem) return false;
  // Opacity is the picture's business only: the item hands it to its sprites, the label
  // (a sibling of the menu) keeps its own.
  menuItem->setCascadeOpacityEnabled(true);
  menuItem->setPosition(Vec2(0.0f, 0.0f));
  btnSize = menuItem->getContentSize();

  Menu* menu = Menu::createWithItems({menuItem.get()});
  if (!menu) return false;
  menu->setPosition(Vec2(0.0f, 0.0f));
  addChild(menu, 1);

  // A missing picture has size 0, and so a text area of 0.
  label = Label::createWithSystemFont("", widget_style::kButtonFont, widget_style::kButtonTextSize,
                                      widget_style::buttonTextArea(btnSize), TextHAlignment::Center,
                                      TextVAlignment::Center);
  if (!label) return false;
  label->setTextColor(textColorFor(color));
  label->setPosition(Vec2(0.0f, 0.0f));
  addChild(label.get(), 1);
  return true;
}

void UIButtonOption::setText(const std::string& text) {
  label->setString(text);
}

std::string UIButtonOption::getSpokenName() const {
  return spokenName.empty() ? label->getString() : spokenName;
}

void UIButtonOption::setEnable(bool enabled) {
  if (enabled == menuItem->isEnabled()) return;
  menuItem->setEnabled(enabled);
  traceState();
}

void UIButtonOption::setVisible(bool visible) {
  if (visible == isVisible()) return;
  Node::setVisible(visible);
  traceState();
}

void UIButtonOption::traceState() const {
  // Only named buttons are reported: the name is how a trace reader knows the button.
  if (getName().empty() || !Trace::active()) return;
  const Node* root = this;
  while (root->getParent())
    root = root->getParent();
  Trace::emit("button", {{"scene", Value(root->getName())},
                         {"name", Value(getName())},
                         {"visible", Value(isVisible())},
                         {"enabled", Value(menuItem->isEnabled())},
                         {"opacity", Value(static_cast<int>(menuItem->getOpacity()))}});
}

bool UIButtonOption::isEnable() const {
  return menuItem->isEnabled();
}

void UIButtonOption::setBtnOpacity(int opacity) {
  const auto value = static_cast<uint8_t>(static_cast<unsigned>(opacity) & 0xFFu);
  if (value == menuItem->getOpacity()) return;
  menuItem->setOpacity(value);
  traceState();
}

void UIButtonOption::press() {
  onClick();
}

FocusTarget UIButtonOption::focusTarget() {
  FocusTarget target;
  target.name = getName();
  target.node = this;
  // The picture and the text are centred on the button's position.
  target.area = Rect(-btnSize.width / 2, -btnSize.height / 2, btnSize.width, btnSize.height);
  target.press = [this] { press(); };
  target.isAvailable = [this] { return menuItem->isEnabled() && isShownOnStage(); };
  target.spokenName = [this] { return getSpokenName(); };
  return target;
}

void UIButtonOption::onClick() {
  if (!menuItem->isEnabled()) return;
  if (GameApp* app = GameApp::getInstance()) {
    app->playSe(widget_style::kClickSound);
  } else {
    ENGINE_LOGW("UIButtonOption", "no application object: the click stays silent");
  }
  runAction(Sequence::create({ScaleTo::create(kPulseStepSeconds, kPulseScale),
                              ScaleTo::create(kPulseStepSeconds, 1.0f), CallFunc::create([this] {
                                // The action may take this button off the stage (a page
                                // change, a scene change): keep it alive until it returns.
                                RefPtr<UIButtonOption> self(this);
                                if (callback) callback(this);
                              })}));
}
