/*
 * Picks the screen for a SceneKind and returns whatever that screen's static createScene gives
 * back, unchecked; nothing is cached, so asking twice for one kind calls its factory twice.
 */
#include "launch/SceneRegistry.h"

#include "play/PlayScene.h"
#include "scenes/EndingScene.h"
#include "scenes/FlowchartScene.h"
#include "scenes/InitScene.h"
#include "scenes/MokujiScene.h"
#include "scenes/ResultFinScene.h"
#include "scenes/ResultGameOverScene.h"
#include "scenes/TitleScene.h"
#include "scenes/TrueEndScene.h"

engine::Scene* buildGameScene(SceneKind kind) {
  switch (kind) {
    case SceneKind::Play:
      return PlayScene::createScene();
    case SceneKind::Title:
      return TitleScene::createScene();
    case SceneKind::Init:
      return InitScene::createScene();
    case SceneKind::Mokuji:
      return MokujiScene::createScene();
    case SceneKind::Ending:
      return EndingScene::createScene();
    case SceneKind::GameOver:
      return ResultGameOverScene::createScene();
    case SceneKind::Fin:
      return ResultFinScene::createScene();
    case SceneKind::TrueEnd:
      return TrueEndScene::createScene();
    case SceneKind::Flowchart:
      return FlowchartScene::createScene();
  }
  // Every case returns, so only a value outside the listed kinds gets here; without this line it
  // would run off the end of the function.
  return nullptr;
}
