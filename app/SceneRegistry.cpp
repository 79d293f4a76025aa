#include "app/SceneRegistry.h"

#include "play/PlayScene.h"

engine::Scene* buildGameScene(SceneKind kind) {
  switch (kind) {
    case SceneKind::Play:
      return PlayScene::createScene();
    case SceneKind::Init:
    case SceneKind::Title:
    case SceneKind::Mokuji:
    case SceneKind::Ending:
    case SceneKind::GameOver:
    case SceneKind::Fin:
    case SceneKind::TrueEnd:
      return nullptr;  // arriving with their screens
  }
  return nullptr;
}
