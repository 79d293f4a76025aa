// start: the hero's home. He gets up and dressed, a computer explodes, a basin and a tyre
// fall on his head, and a dog comes in.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

// Page 0: the hero at the bottom edge in his pyjamas. Also run directly by sky_tree 20.
bool PlayScene::_drawSituation_start_0() {
  heroImage("chara_0.png");
  hero()->setPosition(winSize.width / 2, 0);
  drawQuiz();
  return true;
}

// Page 1: he gets up; text at 0.7 s.
bool PlayScene::_drawSituation_start_1() {
  app->playSe("gasa_fuku.ogg");
  heroImage("chara_0.png");
  hero()->setPosition(_getCharaPosiotion(kCharaBottom));
  _charaIn(0.5f, then(drawQuizStep()));
  return true;
}

// Page 2: nothing staged.
bool PlayScene::_drawSituation_start_2() {
  drawQuiz();
  return true;
}

// Page 3: the computer slides in, buzzes and blows up; text at 2.4 s.
bool PlayScene::_drawSituation_start_3() {
  const float W = winSize.width, H = winSize.height;
  _refreshItemNode(2);
  app->playSe("get.ogg");
  Sprite* pc = Sprite::create("item_pc.png");
  pc->setPosition(-pc->getContentSize().width, H / 2 + 80);
  items()->addChild(pc);
  const Vec2 base(W / 2 - 70, H / 2 + 80);
  pc->runAction(Sequence::create({MoveTo::create(0.5, base), Delay::create(0.5), then([=] {
                                    BuzzAndBlast blast;
                                    blast.buzzing = pc;
                                    blast.base = base;
                                    blast.bombAt = Vec2(W / 2 - 80, H / 2 + 110);
                                    blast.heroImage = "chara_3.png";
                                    buzzAndBlast(blast);
                                  })}));
  return true;
}

// Page 4: he gets dressed below the stage; text at 1.6 s.
bool PlayScene::_drawSituation_start_4() {
  ChangeOfClothes dressed;
  dressed.heroImage = "chara_1.png";
  changeOfClothes(dressed, drawQuizStep());
  return true;
}

// Page 5: to another room, where a basin falls on his head; text at 2.4 s.
bool PlayScene::_drawSituation_start_5() {
  SceneChange change;
  change.heroImage = "chara_1.png";
  change.refreshZ = 3;
  change.walkIn = false;
  change.centreSeconds = 0.6f;
  change.centrePause = 0.2f;
  sceneChange(change, [this] {
    FallingObject basin;
    basin.picture = "item_tarai.png";
    basin.impactSound = "hit.ogg";
    basin.heroImage = "chara_3.png";
    fallingObject(basin);
  });
  return false;
}

// Page 6: another room, and the dog comes in from the left; text at 2.1 s.
bool PlayScene::_drawSituation_start_6() {
  SceneChange change;
  change.refreshZ = 2;
  sceneChange(change, [this] {
    EdgeEntrance dog;
    dog.picture = "item_dog.png";
    dog.aboveCentre = 50;
    dog.stopLeftOfCentre = 70;
    dog.scale = 0.8f;
    edgeEntrance(dog, [this] {
      heroImage("chara_2.png");
      drawQuiz();
    });
  });
  return false;
}

// Page 7: the dog leaps at him.
bool PlayScene::_drawSituation_start_7() {
  return lunge();
}

// Page 8: he knocks the dog to the left edge.
bool PlayScene::_drawSituation_start_8() {
  app->playSe("attack.ogg");
  heroImage("chara_3.png");
  hero()->runAction(EaseBackIn::create(MoveTo::create(0.2, _getCharaPosiotion(kCharaCenter))));
  Sprite* dog = propOrReport(kPropTag, "the dog");
  if (!dog) {
    drawQuiz();
    return true;
  }
  dog->runAction(
      Sequence::create({Delay::create(0.2), MoveTo::create(0.2, Vec2(0, dog->getPositionY())),
                        then(drawQuizStep())}));
  return true;
}

// Page 10: leaving home; the dog is sent off; text at 1.6 s.
bool PlayScene::_drawSituation_start_10() {
  app->playSe("change.ogg");
  heroImage("chara_1.png");
  if (Node* dog = items()->getChildByTag(kPropTag)) {
    dog->runAction(Sequence::create({MoveTo::create(0.2, Vec2(0, dog->getPositionY() - 200)),
                                     then([this] { _refreshItemNode(2); })}));
  }
  _charaOutLeft(0.8f, then([this] {
                  hero()->setPosition(_getCharaPosiotion(kCharaOffRight));
                  _charaIn(0.4f, then(drawQuizStep()));
                }));
  return true;
}

// Page 11: a tyre falls on his head; text at 0.9 s.
bool PlayScene::_drawSituation_start_11() {
  _refreshItemNode(3);
  hero()->runAction(
      Sequence::create({MoveTo::create(0.3, Vec2(winSize.width / 2, hy())), then([this] {
                          FallingObject tyre;
                          tyre.picture = "item_taiya.png";
                          tyre.impactSound = "hit.ogg";
                          tyre.heroImage = "chara_3.png";
                          fallingObject(tyre);
                        })}));
  return true;
}
