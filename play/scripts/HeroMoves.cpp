// The hero's own moves that the page routines share: walking off and back into a new place,
// the situation change, the dash off the stage and the change of clothes below it.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

// Moves the hero off stage and back, with what follows an exit waiting in a callback until that
// move ends. The callbacks copy their settings and next step, since they run after the method has
// returned. Picture changes fall between exit and return, and control ends in the caller's step or
// in drawing the quiz text.
void PlayScene::sceneChange(const SceneChange& change, Step next) {
  app->playSe("change.ogg");
  // Runs as he sets off, so moves it starts overlap the 0.8 s exit.
  if (change.whileAway) change.whileAway();
  _charaOutLeft(0.8f, then([this, change, next] {
                  if (!change.heroImage.empty()) heroImage(change.heroImage);
                  // Zero keeps the item node, so a prop can last through the change.
                  if (change.refreshZ) _refreshItemNode(change.refreshZ);
                  reDrawBg();
                  hero()->setPosition(_getCharaPosiotion(kCharaOffRight));
                  if (change.walkIn) {
                    _charaIn(0.4f, then(next));
                    return;
                  }
                  hero()->runAction(Sequence::create(
                      {MoveTo::create(change.centreSeconds, _getCharaPosiotion(kCharaCenter)),
                       Delay::create(change.centrePause), then(next)}));
                }));
}

void PlayScene::titleReplay(Situation situation, Step arrived) {
  changeSituation(situation, std::move(arrived));
}

void PlayScene::dashAway() {
  const float W = winSize.width, H = winSize.height;
  // Timed on the scene to sound as he leaves the centre; the text follows at 0.3 + 0.2 = 0.5 s.
  runAction(Sequence::create({Delay::create(0.3), then([this] { app->playSe("escape.ogg"); })}));
  hero()->runAction(
      Sequence::create({MoveTo::create(0.3, _getCharaPosiotion(kCharaCenter)),
                        MoveTo::create(0.2, Vec2(W / 2, H / 2 + 80 - 300)), then(drawQuizStep())}));
}

void PlayScene::changeOfClothes(const ChangeOfClothes& change, Step next) {
  _charaOutBottom(change.seconds, then([this, change, next] {
                    app->playSe("gasa_fuku.ogg");
                    heroImage(change.heroImage);
                    if (change.whileBelow) change.whileBelow();
                    _charaIn(change.seconds, then(next));
                  }));
}
