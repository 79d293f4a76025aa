/*
 * Builds one screen that exercises the engine: colour layers, a sprite under different transforms,
 * clipped moving text and a button with a sound. Everything is set up in init; after that only the
 * repeating action and the button's callback do anything.
 */
#include "DemoScene.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/ClippingNode.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/Sprite.h"
#include "engine/platform/audio/AudioEngine.h"
#include "engine/runtime/Director.h"

namespace demo {

using namespace engine;

Scene* DemoLayer::createScene() {
  Scene* scene = Scene::create();
  scene->setName("DemoLayer");
  // If the layer could not be made, the caller still gets a scene, only an empty one.
  if (Layer* layer = makeAutoreleased<DemoLayer>()) scene->addChild(layer);
  return scene;
}

bool DemoLayer::init() {
  if (!Layer::init()) return false;
  const Size size = getContentSize();
  const float cx = size.width / 2;

  // At z -1 the backdrop stays behind the other children, whatever the order they are added in.
  addChild(ColorLayer::create(Color4B(214, 236, 255, 255)), -1);
  ColorLayer* panel = ColorLayer::create(Color4B(255, 214, 110, 255), 260, 150);
  panel->setPosition(30, 330);
  addChild(panel);

  Label* title = Label::createWithSystemFont("pathfork engine", "Arial Bold", 20);
  title->setTextColor(Color3B(34, 164, 255));
  title->setPosition(cx, size.height - 40);
  addChild(title);

  // The same picture three ways: as drawn, mirrored and turned, half transparent.
  Sprite* plain = Sprite::create("demo_hero.png");
  plain->setPosition(90, 405);
  addChild(plain);
  Sprite* mirrored = Sprite::create("demo_hero.png");
  mirrored->setPosition(230, 405);
  mirrored->setScale(-1.0f, 1.0f);
  mirrored->setRotation(20);
  mirrored->setOpacity(128);
  addChild(mirrored);

  // A window onto a text that keeps scrolling up through it.
  Node* stencil = Node::create();
  // With the anchor in the corner, the position is the lower left corner, so the stencil covers
  // the same area as the white layer below.
  stencil->setAnchorPoint(Vec2(0, 0));
  stencil->setContentSize(Size(260, 90));
  stencil->setPosition(30, 200);
  ClippingNode* window = ClippingNode::create(stencil);
  addChild(ColorLayer::create(Color4B(255, 255, 255, 255), 260, 90), 0);
  // The white layer is the last child here because nothing above z 0 has been added yet; keep this
  // line before the window goes in at z 1.
  getChildren().back()->setPosition(30, 200);
  addChild(window, 1);
  Label* scroll = Label::createWithSystemFont(
      "醒来・家\n首都・東京\n这是一个普通的早晨。\nスタッフロール：ありがとう！\n"
      "他的头很大，很圆。\nおしまい",
      "Arial Bold", 14, Size(240, 0), TextHAlignment::Center);
  scroll->setTextColor(Color3B(60, 60, 60));
  scroll->setAnchorPoint(Vec2(0.5f, 1.0f));
  const Vec2 top(cx, 200 + 90);
  // The label hangs from its top edge, so it starts with its top at the window's top (290) and
  // ends with its bottom at the window's bottom (200). A text 150 high moves from 290 to 350.
  const Vec2 end(cx, 200 + scroll->getContentSize().height);
  scroll->setPosition(Vec2(cx, top.y + 30));
  window->addChild(scroll);
  // Place is needed in every round: MoveTo has a fixed target, so without the jump back the text
  // would stand still after the first pass.
  scroll->runAction(RepeatForever::create(
      Sequence::create({Place::create(top), MoveTo::create(6.0, end), Delay::create(0.5)})));

  MenuItemImage* button = MenuItemImage::create(
      "demo_button.png", "demo_button_on.png",
      [](MenuItem*) { AudioEngine::getInstance()->playEffect("demo_click.ogg"); });
  button->setPosition(cx, 120);
  addChild(Menu::createWithItems({button}), 2);
  Label* hint = Label::createWithSystemFont("点一下：声音", "Arial", 12);
  hint->setTextColor(Color3B(80, 80, 80));
  hint->setPosition(cx, 85);
  addChild(hint);
  return true;
}

}  // namespace demo
