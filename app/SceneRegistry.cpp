#include "app/SceneRegistry.h"

engine::Scene* buildGameScene(SceneKind kind) {
  switch (kind) {
    case SceneKind::Init:
    case SceneKind::Title:
    case SceneKind::Mokuji:
    case SceneKind::Play:
    case SceneKind::Ending:
    case SceneKind::GameOver:
    case SceneKind::Fin:
    case SceneKind::TrueEnd:
      return nullptr;  // arriving with their screens
  }
  return nullptr;
}
