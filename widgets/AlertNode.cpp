/*
 * Builds a message panel with one or two buttons and carries a press through to the pop-up's
 * removal. init places the text on the pop-up itself, in screen coordinates, and the buttons in a
 * menu on the panel picture, then hands the same buttons to the focus group and the spoken lines.
 * Both buttons share one callback, so onClick tells them apart only by tag before it ends in
 * dispose.
 */
#include "widgets/AlertNode.h"

#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "widgets/WidgetStyle.h"

using namespace engine;

namespace {

constexpr const char* kPanelPicture = "popup_bg.png";
constexpr float kMessageFontSize = 14.0f;
constexpr float kMessageWidth = 260.0f;
constexpr float kMessageRise = 20.0f;
// Buttons stand this high in the panel, and this far either side of its middle when two.
constexpr float kButtonY = 60.0f;
constexpr float kButtonSpread = 60.0f;

}  // namespace

AlertNode* AlertNode::create(const std::string& message, const std::string& firstButtonText,
                             const char* secondButtonText) {
  return makeAutoreleased<AlertNode>(message, firstButtonText, secondButtonText);
}

bool AlertNode::init(const std::string& message, const std::string& firstButtonText,
                     const char* secondButtonText) {
  if (!AbstractAlertNode::init()) return false;
  const Vec2 centre(winSize.width * 0.5f, winSize.height * 0.5f);

  Sprite* panel = Sprite::create(kPanelPicture);
  panel->setPosition(centre);
  addChild(panel);

  Label* text = createText(message, kMessageFontSize, Size(kMessageWidth, 0.0f));
  if (!text) return false;
  text->setPosition(Vec2(centre.x, centre.y + kMessageRise));
  addChild(text);

  // The buttons live inside this pop-up, so `this` is alive whenever one is pressed.
  auto action = [this](MenuItem* sender) { onClick(sender); };
  const float middle = panel->getContentSize().width * 0.5f;
  // Only nullptr means one button; an empty text still counts as a second.
  const bool twoButtons = secondButtonText != nullptr;

  Menu* menu = Menu::create();
  MenuItemImage* first = createPanelButton(firstButtonText, 0, action);
  if (!menu || !first) return false;
  // Panel coordinates: on a panel 300 wide the middle is 150, so two buttons stand at 90 and 210,
  // a single one at 150.
  first->setPosition(Vec2(twoButtons ? middle - kButtonSpread : middle, kButtonY));
  menu->addChild(first);
  MenuItemImage* second = nullptr;
  if (twoButtons) {
    second = createPanelButton(secondButtonText, 1, action);
    if (!second) return false;
    second->setPosition(Vec2(middle + kButtonSpread, kButtonY));
    menu->addChild(second);
  }
  menu->setPosition(Vec2(0.0f, 0.0f));
  panel->addChild(menu, 1);

  FocusTarget firstTarget = FocusTarget::forMenuItem("alert_0", first);
  // The lambda keeps its own copy of the text, since the caller's string may be gone when the name
  // is spoken.
  firstTarget.spokenName = [firstButtonText] { return firstButtonText; };
  keys()->addTarget(firstTarget);
  std::vector<std::string> spoken{message, firstButtonText};
  if (second) {
    const std::string secondText(secondButtonText);
    FocusTarget secondTarget = FocusTarget::forMenuItem("alert_1", second);
    secondTarget.spokenName = [secondText] { return secondText; };
    keys()->addTarget(secondTarget);
    spoken.push_back(secondText);
  }
  setSpokenLines(std::move(spoken));
  const std::string stay = second ? "alert_1" : "alert_0";
  keys()->setPreferredFocus({stay});
  keys()->bindKeyToTarget(Key::Escape, stay);
  return true;
}

void AlertNode::onClick(MenuItem* sender) {
  // The delegate may well drop its own hold on the pop-up; finish on a live object.
  RefPtr<AlertNode> self(this);
  if (GameApp* app = GameApp::getInstance()) app->playSe(widget_style::kClickSound);
  // This must come before dispose(), which clears the delegate and removes the buttons. A null
  // sender reports kInvalidTag.
  if (delegate) delegate->onAlertClick(getTag(), sender ? sender->getTag() : kInvalidTag);
  dispose();
}

void AlertNode::dispose() {
  delegate = nullptr;
  removeAllChildren();
  // Stays last: the parent may hold the last reference, so no member may be touched after it
  // unless the caller keeps one, as onClick does.
  removeFromParent();
}
