/*
 * Maps each kind of scene to the screen class that creates it, in the form GameApp's scene builder
 * expects. A nullptr from here is an ordinary answer: GameApp::navigate logs it and keeps the
 * running scene.
 */
#include "app/SceneRegistry.h"

#include "play/PlayScene.h"
#include "scenes/InitScene.h"
#include "scenes/MokujiScene.h"
#include "scenes/TitleScene.h"

engine::Scene* buildGameScene(SceneKind kind) {
  switch (kind) {
    case SceneKind::Play: return PlayScene::createScene();
    case SceneKind::Title: return TitleScene::createScene();
    case SceneKind::Init: return InitScene::createScene();
    case SceneKind::Mokuji: return MokujiScene::createScene();
    case SceneKind::Ending:
    case SceneKind::GameOver:
    case SceneKind::Fin:
    case SceneKind::TrueEnd: return nullptr;  // arriving with their screens
  }
  return nullptr;
}
