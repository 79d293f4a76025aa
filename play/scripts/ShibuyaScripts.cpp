// shibuya: the crowded centre. Passers-by, a car, an exploding ATM, an arrest, a dash, and a
// football pitch where one penalty is saved and the other ends the story in a goal.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

// Page 1: a lady slides in; the hero brightens.
bool PlayScene::_drawSituation_shibuya_1() {
  EdgeEntrance lady;
  lady.picture = "item_lady_0.png";
  lady.aboveCentre = 80;
  lady.stopLeftOfCentre = 80;
  lady.scale = 0.8f;
  lady.refreshFirst = true;
  edgeEntrance(lady, [this] {
    heroImage("chara_5.png");
    drawQuiz();
  });
  return true;
}

// Page 2: she steps aside.
bool PlayScene::_drawSituation_shibuya_2() {
  heroImage("chara_1.png");
  Sprite* lady = propOrReport(kPropTag, "the passer-by");
  if (!lady) {
    drawQuiz();
    return true;
  }
  lady->runAction(
      Sequence::create({MoveTo::create(0.4, Vec2(lady->getPositionX() - 230, lady->getPositionY())),
                        then(drawQuizStep())}));
  return true;
}

// Page 3: arrested.
bool PlayScene::_drawSituation_shibuya_3() {
  _charaArrested("chara_10.png");
  return true;
}

// Page 4: a crowd of one slides in; the hero is startled.
bool PlayScene::_drawSituation_shibuya_4() {
  EdgeEntrance passerBy;
  passerBy.picture = "item_taishu.png";
  passerBy.aboveCentre = 100;
  passerBy.stopLeftOfCentre = 120;
  passerBy.scale = 0.8f;
  passerBy.refreshFirst = true;
  edgeEntrance(passerBy, [this] {
    heroImage("chara_2.png");
    drawQuiz();
  });
  return true;
}

// Page 5: the old prop sinks, a yakuza pops up; text at 0.6 s.
bool PlayScene::_drawSituation_shibuya_5() {
  const float W = winSize.width, H = winSize.height;
  app->playSe("get.ogg");
  hero()->runAction(
      Sequence::create({Delay::create(0.3), MoveTo::create(0.3, Vec2(W / 2 + 50, H / 2 + 80)),
                        then([this] { heroImage("chara_1.png"); })}));
  const Step yakuza = [this, W, H] {
    _refreshItemNode(2);
    PopUp gangster;
    gangster.picture = "item_yakuza.png";
    gangster.from = Vec2(W / 2 - 60, H / 2 - 120);
    gangster.toY = H / 2 + 100;
    popUp(gangster, drawQuizStep());
  };
  if (Sprite* prop = propOrReport(kPropTag, "the passer-by to send off")) {
    prop->runAction(Sequence::create(
        {MoveTo::create(0.3, Vec2(prop->getPositionX(), prop->getPositionY() - 200)),
         then(yakuza)}));
  } else {
    yakuza();
  }
  return true;
}

// Page 6: to the next street; the closing step runs once for the prop, once for the hero.
bool PlayScene::_drawSituation_shibuya_6() {
  app->playSe("change.ogg");
  _charaOutLeft(
      0.8f, then([this] {
        hero()->setPosition(_getCharaPosiotion(kCharaOffRight));
        reDrawBg();
        const Step closing = [this] {
          _refreshItemNode(2);
          drawQuiz();
        };
        if (Node* prop = items()->getChildByTag(kPropTag)) {
          prop->runAction(Sequence::create(
              {MoveTo::create(0.3, Vec2(prop->getPositionX(), prop->getPositionY() - 250)),
               then(closing)}));
        }
        _charaIn(0.4f, then(closing));
      }));
  return true;
}

// Page 7: a car runs him down.
bool PlayScene::_drawSituation_shibuya_7() {
  Charge car;
  car.picture = "item_car.png";
  car.aboveCentre = 50;
  charge(car);
  return true;
}

// Page 8: round the corner to an ATM.
bool PlayScene::_drawSituation_shibuya_8() {
  sceneChange(SceneChange(), [this] {
    EdgeEntrance atm;
    atm.picture = "item_atm.png";
    atm.aboveCentre = 80;
    atm.stopLeftOfCentre = 70;
    edgeEntrance(atm, drawQuizStep());
  });
  return false;
}

// Page 9: the ATM buzzes and blows up.
bool PlayScene::_drawSituation_shibuya_9() {
  Sprite* atm = propOrReport(kPropTag, "the ATM");
  if (!atm) {
    drawQuiz();
    return true;
  }
  BuzzAndBlast blast;
  blast.buzzing = atm;
  blast.base = atm->getPosition();
  blast.bombAt = Vec2(winSize.width / 2 - 80, blast.base.y + 30);
  blast.heroImage = "chara_3.png";
  buzzAndBlast(blast);
  return true;
}

// Page 10: away again; the prop sinks while he is gone.
bool PlayScene::_drawSituation_shibuya_10() {
  app->playSe("change.ogg");
  _charaOutLeft(0.8f, then([this] {
                  hero()->setPosition(_getCharaPosiotion(kCharaOffRight));
                  reDrawBg();
                  if (Node* prop = items()->getChildByTag(kPropTag)) {
                    prop->runAction(MoveTo::create(
                        0.3, Vec2(prop->getPositionX(), prop->getPositionY() - 250)));
                  }
                  _charaIn(0.4f, then([this] {
                             _refreshItemNode(2);
                             reDrawBg();
                             drawQuiz();
                           }));
                }));
  return false;
}

// Page 11: he runs for it.
bool PlayScene::_drawSituation_shibuya_11() {
  dashAway();
  return true;
}

// Page 12: into football kit; the ball arrives; text at 1.6 s.
bool PlayScene::_drawSituation_shibuya_12() {
  _charaOutBottom(
      0.4f, then([this] {
        app->playSe("kansen.ogg");
        _refreshItemNode(3);
        reDrawBg();
        heroImage("chara_11.png");
        _charaIn(0.4f, then([this] {
                   app->playSe("get.ogg");
                   Sprite* ball = Sprite::create("item_ball.png");
                   ball->setPosition(-ball->getContentSize().width, hy());
                   ball->setTag(kPropTag);
                   items()->addChild(ball);
                   ball->runAction(Sequence::create(
                       {JumpTo::create(0.4, Vec2(hx() - 80, hy()), 100, 1), then(drawQuizStep())}));
                 }));
      }));
  if (Node* prop = items()->getChildByTag(kPropTag)) {
    prop->runAction(MoveTo::create(0.3, Vec2(prop->getPositionX(), prop->getPositionY() - 200)));
  }
  return false;
}

namespace {

void kick(Node* hero) {
  hero->runAction(Sequence::create({RotateTo::create(0.05, -30), RotateTo::create(0.05, 0)}));
}

}  // namespace

// Pages 13 and 14 share the run-up: the ball flies off, the hero sinks, and the pitch with
// its goal and keeper comes up; `shot` runs 0.7 s after the pitch starts.
void PlayScene::penaltyPitch(Step shot) {
  const float W = winSize.width, H = winSize.height;
  _charaOutBottom(0.4f, then([this, W, H, shot] {
                    Sprite* goal = Sprite::create("item_goal.png");
                    goal->setPosition(-goal->getContentSize().width, H / 2 + 80);
                    goal->setScale(0.5f);
                    goal->setTag(kSecondPropTag);
                    items()->addChild(goal);
                    goal->runAction(MoveTo::create(0.5, Vec2(W / 2 - 100, H / 2 + 80)));

                    Sprite* keeper = Sprite::create("item_keeper.png");
                    keeper->setPosition(W / 2, 0);
                    keeper->setScale(0.5f);
                    keeper->setTag(kKeeperTag);
                    items()->addChild(keeper);
                    // He slowly grows while the page is read.
                    keeper->runAction(Sequence::create(
                        {MoveTo::create(0.5, Vec2(W / 2, H / 2 + 80)), ScaleTo::create(20.0, 1.0f),
                         MoveTo::create(20.0, Vec2(W / 2 - 10, H / 2 + 70))}));
                    runAction(Sequence::create({Delay::create(0.7), then(shot)}));
                  }));
}

// Page 13: the keeper saves it; text at 2.1 s.
bool PlayScene::_drawSituation_shibuya_13() {
  const float W = winSize.width;
  app->playSe("attack.ogg");
  kick(hero());
  Sprite* ball = propOrReport(kPropTag, "the ball");
  if (!ball) {
    drawQuiz();
    return true;
  }
  ball->runAction(Sequence::create(
      {JumpTo::create(0.5, Vec2(-ball->getContentSize().width - 50, hy()), 150, 1), then([this, W] {
         penaltyPitch([this, W] {
           Node* keeper = items()->getChildByTag(kKeeperTag);
           const Vec2 at = keeper ? keeper->getPosition() : Vec2(W / 2, winSize.height / 2 + 80);
           app->playSe("attack.ogg");
           Sprite* saved = Sprite::create("item_ball.png");
           saved->setScale(0.5f);
           saved->setPosition(W, at.y - 30);
           saved->setTag(kPropTag);
           items()->addChild(saved);
           saved->runAction(Sequence::create(
               {MoveTo::create(0.1, Vec2(at.x - 20, at.y - 30)), then([this, saved] {
                  app->playSe("pipi.ogg");
                  // Following the growing keeper.
                  saved->runAction(
                      Spawn::create({ScaleTo::create(15.0, 1.0f),
                                     MoveTo::create(15.0, Vec2(saved->getPositionX() - 20,
                                                               saved->getPositionY() - 20))}));
                  delayedPageText(0.2f);
                })}));
         });
       })}));
  return true;
}

// Page 14: the goal; the soccer ending begins as the shot is taken (1.5 s), and the text
// follows 0.4 s later under its fade.
bool PlayScene::_drawSituation_shibuya_14() {
  const float W = winSize.width, H = winSize.height;
  app->playSe("attack.ogg");
  kick(hero());
  Sprite* ball = propOrReport(kPropTag, "the ball");
  if (!ball) {
    drawQuiz();
    return true;
  }
  ball->runAction(Sequence::create(
      {MoveTo::create(0.2, Vec2(-ball->getContentSize().width - 50, hy())), then([this, W, H] {
         penaltyPitch([this, W, H] {
           Node* keeper = items()->getChildByTag(kKeeperTag);
           const float keeperY = keeper ? keeper->getPositionY() : H / 2 + 80;
           app->playSe("attack.ogg");
           Sprite* shot = Sprite::create("item_ball.png");
           shot->setScale(0.5f);
           shot->setPosition(W, keeperY - 30);
           shot->setTag(kPropTag);
           items()->addChild(shot);
           shot->runAction(Sequence::create(
               {MoveTo::create(0.4, Vec2(-shot->getContentSize().width, keeperY - 30)),
                then([this] {
                  app->playSe("pipi.ogg");
                  drawQuiz();
                })}));
           if (keeper) {
             keeper->runAction(
                 Sequence::create({Delay::create(0.08), then([keeper, H] {
                                     keeper->stopAllActions();
                                     keeper->runAction(MoveTo::create(
                                         0.2, Vec2(-keeper->getContentSize().width, H + 100)));
                                   })}));
           }
           if (Node* goal = items()->getChildByTag(kSecondPropTag)) {
             goal->runAction(Sequence::create(
                 {Delay::create(0.25),
                  MoveTo::create(0.1, Vec2(goal->getPositionX() - 200, goal->getPositionY()))}));
           }
           _showEnding(Ending::Soccer);
         });
       })}));
  return true;
}
