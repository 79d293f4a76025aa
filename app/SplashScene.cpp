/*
 * Shows one centred picture for a second, then replaces itself with the scene GameApp builds for
 * after the splash.
 */
#include "app/SplashScene.h"

#include "app/GameApp.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Sprite.h"
#include "engine/runtime/Director.h"
#include "native/CommonNative.h"

using namespace engine;

Scene* SplashScene::createScene() {
  Scene* scene = Scene::create();
  scene->setName("SplashScene");
  if (Layer* layer = makeAutoreleased<SplashScene>()) scene->addChild(layer);
  // Runs whenever the scene is created, before it is on stage.
  CommonNative::hideAdIconBanner();
  return scene;
}

bool SplashScene::init() {
  if (!Layer::init()) return false;
  const Size size = Director::getInstance()->getVisibleSize();
  Sprite* picture = Sprite::create("splashImage.png");
  picture->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(picture, 0);
  return true;
}

void SplashScene::onEnter() {
  Layer::onEnter();
  // Started on entering and not in init, so the second is counted from when the scene comes on
  // stage. The delay has to come first in the sequence, or the picture would be replaced at once.
  runAction(Sequence::create({Delay::create(1.0), CallFunc::create([] {
                                GameApp* app = GameApp::getInstance();
                                // Asked for only when the second is over. With no application or
                                // no scene to go to, the splash stays on stage.
                                Scene* next = app ? app->buildSceneAfterSplash() : nullptr;
                                // Straight to the title: no fade, not through showTitle.
                                if (next) Director::getInstance()->replaceScene(next);
                              })}));
}
