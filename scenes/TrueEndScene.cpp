/*
 * Puts one centred picture on stage and waits for a touch or a key, which fades the picture out
 * and then calls app->showFin(). init adds the picture under kPictureTag and the touch handler
 * looks it up again by that tag, so the scene keeps no pointer of its own. onEnter leads touches
 * and keys to the same onTouchBegan.
 */
#include "scenes/TrueEndScene.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Sprite.h"
#include "native/CommonNative.h"

using namespace engine;

Scene* TrueEndScene::createScene() {
  return wrapInScene(makeAutoreleased<TrueEndScene>(), kClassName);
}

bool TrueEndScene::init() {
  setName(kClassName);
  if (!AbstractScene::init()) return false;
  // The callback after the fade uses app without a check, so the scene is not built without it.
  if (!app) {
    ENGINE_LOGE("TrueEndScene", "no application object: the true end cannot be built");
    return false;
  }
  // No colour layer and no music: the ending's music stopped when the ending left.
  Sprite* picture = Sprite::create("ending_all.png");
  picture->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
  addChild(picture, 0, kPictureTag);
  return true;
}

void TrueEndScene::onEnter() {
  AbstractScene::onEnter();
  TouchListener* listener = TouchListener::create();
  listener->onTouchBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
  listener->onTouchMoved = [this](const Touch& touch) { onTouchMoved(touch); };
  listener->onTouchEnded = [this](const Touch& touch) { onTouchEnded(touch); };
  addTouchListener(listener);
  // Any key is a tap.
  keys()->setOtherKeys([this](const KeyEvent&) { onTouchBegan(Touch()); });
  keys()->bindKey(Key::Return, [this] { onTouchBegan(Touch()); });
  keys()->bindKey(Key::Space, [this] { onTouchBegan(Touch()); });
  CommonNative::trackView("trueend_imp");
  CommonNative::trackMbgad("trueend_imp", "", "");
}

void TrueEndScene::onExit() {
  AbstractScene::onExit();
}

// The position of the touch is not used, which is why the keys can pass an empty Touch. A Sequence
// runs its steps in order, so showFin comes only after the 0.5 seconds of fading.
bool TrueEndScene::onTouchBegan(const Touch&) {
  if (Node* picture = getChildByTag(kPictureTag)) {
    picture->runAction(Sequence::create(
        {FadeOut::create(kFadeSeconds), CallFunc::create([this] { app->showFin(); })}));
  }
  return true;
}

void TrueEndScene::onTouchMoved(const Touch&) {}

void TrueEndScene::onTouchEnded(const Touch&) {}
