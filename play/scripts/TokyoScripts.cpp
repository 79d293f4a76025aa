// tokyo: a bar under the railway arches. A lady or a man sits down beside the hero, one of
// them rushes at him, and he is knocked over more than once. Most pages are short: a sound,
// a new face, a fall, the text at once.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {

// Pages 6 and 10: the text comes at once and the hero's long fall runs under it.
void knockedOverUnderTheText(PlayScene& play) {
  play.game()->playSe("attack.ogg");
  play.drawQuiz();
  play._charaOutRotation(0.8f, "chara_8.png");
}

}  // namespace

// Page 1: someone bumps into him.
bool PlayScene::_drawSituation_tokyo_1() {
  app->playSe("attack.ogg");
  heroImage("chara_7.png");
  drawQuiz();
  return true;
}

// Page 2: into the bar; the stage is cleared while he is away; text at 1.6 s.
bool PlayScene::_drawSituation_tokyo_2() {
  SceneChange change;
  change.refreshZ = 2;
  sceneChange(change, drawQuizStep());
  return false;
}

// Page 3: the lady walks in lower and slower than a walker does, and his heart leaps; text at
// 0.6 s. She joins whatever is already in the item node: page 5 looks for her there.
bool PlayScene::_drawSituation_tokyo_3() {
  const float W = winSize.width, H = winSize.height;
  app->playSe("get.ogg");
  Sprite* lady = Sprite::create("item_lady_1.png");
  lady->setPosition(W / 2 - 300, H / 2 + 60);
  lady->setTag(kPropTag);
  items()->addChild(lady);
  lady->runAction(Sequence::create({MoveTo::create(0.6, Vec2(W / 2 - 60, H / 2 + 60)), then([this] {
                                      app->playSe("heart.ogg");
                                      heroImage("chara_9.png");
                                      drawQuiz();
                                    })}));
  return true;
}

// Page 4: the man walks in beside whatever is there; text at 0.3 s.
bool PlayScene::_drawSituation_tokyo_4() {
  WalkerEntrance man;
  man.picture = "item_men_0.png";
  man.stopLeftOfCentre = 60;
  man.scale = 0.8f;
  man.sound = "get.ogg";
  walkerEntrance(man, drawQuizStep());
  return true;
}

// Page 5: the lady or the man (the first tag 99 found) rushes to where he stood while he is
// knocked over; text at 0.1 s, when the rush ends, or at once when nobody is there.
bool PlayScene::_drawSituation_tokyo_5() {
  const float standingX = hx();
  app->playSe("attack.ogg");
  Sprite* figure = propOrReport(kPropTag, "the lady or the man");
  if (figure) {
    figure->runAction(Sequence::create(
        {MoveTo::create(0.1, Vec2(standingX, figure->getPositionY())), then(drawQuizStep())}));
  }
  _charaOutRotation(0.4f, "chara_8.png");
  if (!figure) drawQuiz();
  return true;
}

// Page 6: he pushes back and is the one who falls.
bool PlayScene::_drawSituation_tokyo_6() {
  knockedOverUnderTheText(*this);
  return true;
}

// Page 7: drinking together.
bool PlayScene::_drawSituation_tokyo_7() {
  drawQuiz();
  return true;
}

// Page 8: she winks.
bool PlayScene::_drawSituation_tokyo_8() {
  app->playSe("heart.ogg");
  drawQuiz();
  return true;
}

// Page 9: dawn.
bool PlayScene::_drawSituation_tokyo_9() {
  drawQuiz();
  return true;
}

// Page 10: the slap.
bool PlayScene::_drawSituation_tokyo_10() {
  knockedOverUnderTheText(*this);
  return true;
}
