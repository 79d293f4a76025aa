#include "app/AbstractScene.h"

#include "app/SelfVoicing.h"
#include "engine/platform/audio/AudioEngine.h"
#include "engine/runtime/Director.h"

AbstractScene::~AbstractScene() {
  // Children first, stopping their actions, while the subclass's members are still whole.
  removeAllChildrenWithCleanup(true);
}

bool AbstractScene::init() {
  if (!engine::Layer::init()) return false;
  winSize = engine::Director::getInstance()->getVisibleSize();
  engine::AudioEngine::getInstance()->preloadEffect("click.ogg");
  app = GameApp::getInstance();
  return true;
}

void AbstractScene::onEnter() {
  // What the screen before said is over; this one says its own after this.
  self_voicing::stop();
  engine::Layer::onEnter();
}

void AbstractScene::onExit() {
  engine::Layer::onExit();
}

engine::FocusGroup* AbstractScene::keys() {
  if (!getFocusGroup()) setFocusGroup(engine::FocusGroup::create());
  return getFocusGroup();
}

engine::Scene* AbstractScene::wrapInScene(engine::Layer* layer, const std::string& className) {
  if (!layer) return nullptr;
  engine::Scene* scene = engine::Scene::create();
  scene->setName(className);
  scene->addChild(layer);
  return scene;
}
