// asakusa: the old quarter full of visitors. A gentleman from abroad walks with the hero,
// tourists come and go, a telephone and an offering box blow up in his face, and a tourist
// who shouts "ninja" is chased round and round the street. No page here leads to an ending.
//
// Most pages act on whoever stands left of the hero: the item-node sprite with tag 99, put
// there by the opening, page 0, 1, 4 or 8. Reached without it, a page reports it, leaves out
// what that figure would have done and shows its text as soon as nothing else is pending.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {

constexpr const char* kFigure = "the figure beside the hero";

// Page 2: away to the temple with the item node kept; as the hero walks back in, the figure
// that stood beside him sinks out of sight. Both moves end in `next`.
void changeSceneSinkingFigure(PlayScene& play, const PlayScene::Step& next) {
  PlayScene* stage = &play;
  play.game()->playSe("change.ogg");
  play._charaOutLeft(0.8f, play.then([stage, next] {
    stage->reDrawBg();
    stage->hero()->setPosition(stage->_getCharaPosiotion(kCharaOffRight));
    if (Sprite* figure = stage->propOrReport(PlayScene::kPropTag, kFigure)) {
      figure->runAction(Sequence::create(
          {MoveTo::create(0.3, Vec2(figure->getPositionX(), figure->getPositionY() - 250)),
           stage->then(next)}));
    }
    stage->_charaIn(0.4f, stage->then(next));
  }));
}

// Pages 6 and 7: a hand rises from below the stage and flicks the offering to the left;
// `landed` runs once the offering has come down and gone.
void handFlicksOffering(PlayScene& play, const std::string& offering,
                        const PlayScene::Step& landed) {
  const float W = play.stageSize().width, H = play.stageSize().height;
  PlayScene* stage = &play;
  // Both live in the item node and go together with it, so the hand's steps may point at them.
  Sprite* object = Sprite::create(offering);
  object->setPosition(W / 2 + 10, H / 2 + 85);
  object->setVisible(false);
  play.items()->addChild(object);
  Sprite* hand = Sprite::create("item_hand.png");
  hand->setAnchorPoint(Vec2(0.5f, 0));
  hand->setPosition(W / 2 + 8, H / 2 - 265);
  play.items()->addChild(hand);
  hand->runAction(Sequence::create(
      {MoveTo::create(0.5, Vec2(W / 2 + 8, H / 2 - 35)), Delay::create(0.5),
       play.then([stage, object, hand, landed] {
         object->setVisible(true);
         stage->game()->playSe("get.ogg");
         object->runAction(Sequence::create(
             {JumpTo::create(0.3, Vec2(object->getPositionX() - 100, object->getPositionY()), 100,
                             1),
              stage->then([object, landed] {
                object->setVisible(false);
                landed();
              })}));
         hand->runAction(RotateTo::create(0.2, -90));
       })}));
}

// Page 9: one lap after another across the stage, from `fromX` to `toX` in 1.5 s with a
// 0.3 s breath; it never ends by itself.
Action* lapsForever(float fromX, float toX, float y) {
  return RepeatForever::create(Sequence::create(
      {Place::create(Vec2(fromX, y)), MoveTo::create(1.5, Vec2(toX, y)), Delay::create(0.3)}));
}

}  // namespace

// Page 1: the gentleman leaves and a tourist with a map walks up; text at 0.6 s.
bool PlayScene::_drawSituation_asakusa_1() {
  const float W = winSize.width, H = winSize.height;
  app->playSe("get.ogg");
  const Step tourist = [this] {
    _refreshItemNode(2);
    WalkerEntrance withMap;
    withMap.picture = "item_gaikokujin.png";
    withMap.stopLeftOfCentre = 80;
    withMap.scale = 0.8f;
    walkerEntrance(withMap, drawQuizStep());
  };
  Sprite* gentleman = propOrReport(kPropTag, kFigure);
  if (!gentleman) {
    tourist();
    return true;
  }
  gentleman->runAction(
      Sequence::create({MoveTo::create(0.3, Vec2(W / 2 - 300, H / 2 + 80)), then(tourist)}));
  return true;
}

// Page 2: on to the temple while his companion sinks away; text at 1.3 s (and again at 1.6 s).
bool PlayScene::_drawSituation_asakusa_2() {
  changeSceneSinkingFigure(*this, drawQuizStep());
  return false;
}

// Page 3: the tourist shakes with rage and strikes; text at 0.5 s.
bool PlayScene::_drawSituation_asakusa_3() {
  app->playSe("attack.ogg");
  Sprite* tourist = propOrReport(kPropTag, kFigure);
  _charaOutRotation(0.4f, "chara_3.png");
  if (!tourist) {
    drawQuiz();
    return true;
  }
  tremble(tourist);
  delayedPageText(0.5f);
  return true;
}

// Page 4: before the main hall, where the offering box slides in; text at 2.1 s.
bool PlayScene::_drawSituation_asakusa_4() {
  SceneChange change;
  change.refreshZ = 2;
  sceneChange(change, [this] {
    EdgeEntrance offeringBox;
    offeringBox.picture = "item_osaisen.png";
    offeringBox.aboveCentre = 40;
    offeringBox.stopLeftOfCentre = 70;
    edgeEntrance(offeringBox, drawQuizStep());
  });
  return false;
}

// Page 5: a telephone rises out of the ground, rings and blows up; text at 2.4 s.
bool PlayScene::_drawSituation_asakusa_5() {
  const float W = winSize.width, H = winSize.height;
  _refreshItemNode(2);
  Sprite* phone = Sprite::create("item_phone.png");
  phone->setPosition(W / 2 + 8, H / 2 - 200);
  items()->addChild(phone);
  const Vec2 ringing(W / 2 + 8, H / 2 + 30);
  phone->runAction(Sequence::create(
      {MoveTo::create(0.5, ringing), Delay::create(0.5), then([this, phone, ringing, W, H] {
         BuzzAndBlast blast;
         blast.buzzing = phone;
         blast.base = ringing;
         blast.bombAt = Vec2(W / 2 + 8, H / 2 + 100);
         blast.heroImage = "chara_3.png";
         buzzAndBlast(blast);
       })}));
  return true;
}

// Page 6: a coin for the offering box, which buzzes and blows up; text at 2.7 s. The hand,
// the hidden coin and the swollen bomb stay.
bool PlayScene::_drawSituation_asakusa_6() {
  handFlicksOffering(*this, "item_coin.png", [this] {
    Sprite* box = propOrReport(kPropTag, kFigure);
    if (!box) {
      drawQuiz();
      return;
    }
    BuzzAndBlast blast;
    blast.buzzing = box;
    blast.base = box->getPosition();
    blast.bombAt = Vec2(winSize.width / 2 - 80, blast.base.y + 30);
    blast.heroImage = "chara_3.png";
    buzzAndBlast(blast);
  });
  return true;
}

// Page 7: a credit card; the offering box walks off and the stage is cleared; text at 2.1 s.
bool PlayScene::_drawSituation_asakusa_7() {
  handFlicksOffering(*this, "item_card.png", [this] {
    const Step cleared = [this] {
      _refreshItemNode(2);
      reDrawBg();
      drawQuiz();
    };
    Sprite* box = propOrReport(kPropTag, kFigure);
    if (!box) {
      cleared();
      return;
    }
    box->runAction(
        Sequence::create({Delay::create(0.2),
                          MoveTo::create(0.4, Vec2(box->getPositionX() - 230, box->getPositionY())),
                          Delay::create(0.2), then(cleared)}));
  });
  return true;
}

// Page 8: along the shopping street, where a tourist walks up; text at 1.9 s.
bool PlayScene::_drawSituation_asakusa_8() {
  SceneChange change;
  change.refreshZ = 2;
  sceneChange(change, [this] {
    WalkerEntrance tourist;
    tourist.picture = "item_gaikokujin.png";
    tourist.stopLeftOfCentre = 80;
    tourist.scale = 0.8f;
    tourist.sound = "get.ogg";
    walkerEntrance(tourist, drawQuizStep());
  });
  return false;
}

// Page 9: the tourist runs off and the hero, turned round, chases him across the stage for
// as long as the scene lasts; text at 1.5 s.
bool PlayScene::_drawSituation_asakusa_9() {
  const float W = winSize.width;
  app->playSe("near.ogg");
  if (Sprite* tourist = propOrReport(kPropTag, kFigure)) {
    const float w = tourist->getContentSize().width, y = tourist->getPositionY();
    tourist->runAction(
        Sequence::create({MoveTo::create(0.8, Vec2(tourist->getPositionX() + 320, y)),
                          Delay::create(0.2), lapsForever(-w - 50, W + w - 50, y)}));
  }
  const float w = hero()->getContentSize().width;
  hero()->setScale(-1, 1);
  hero()->runAction(Sequence::create(
      {MoveTo::create(0.8, Vec2(hx() + 320, hy())), lapsForever(-w, W + w, hy())}));
  delayedPageText(1.5f);
  return true;
}

// Page 10: still running.
bool PlayScene::_drawSituation_asakusa_10() {
  drawQuiz();
  return true;
}

// Page 11: into a post; text at 0.2 s.
bool PlayScene::_drawSituation_asakusa_11() {
  app->playSe("attack.ogg");
  heroImage("chara_3.png");
  bloodMark(Container::Scene);
  delayedPageText(0.2f);
  return true;
}

// Page 12: the tourist thanks him and leaves; text at 0.5 s.
bool PlayScene::_drawSituation_asakusa_12() {
  const float W = winSize.width, H = winSize.height;
  app->playSe("get.ogg");
  Sprite* tourist = propOrReport(kPropTag, kFigure);
  if (!tourist) {
    drawQuiz();
    return true;
  }
  tourist->runAction(
      Sequence::create({MoveTo::create(0.5, Vec2(W / 2 - 300, H / 2 + 80)), then(drawQuizStep())}));
  return true;
}

// Page 13: deeper into the temple; text at 1.6 s.
bool PlayScene::_drawSituation_asakusa_13() {
  SceneChange change;
  change.refreshZ = 2;
  sceneChange(change, drawQuizStep());
  return false;
}

// Page 14: a rest with a skewer of dumplings.
bool PlayScene::_drawSituation_asakusa_14() {
  drawQuiz();
  return true;
}

// Page 15: a fly, in front of the hero, straight into his head; text at 0.2 s.
bool PlayScene::_drawSituation_asakusa_15() {
  _refreshItemNode(3);
  ThrownObject fly;
  fly.picture = "item_fly.png";
  fly.scale = 0.5f;
  fly.arrivalSound = "hit.ogg";
  thrownObject(fly, [this] {
    bloodMark(Container::Scene);
    drawQuiz();
  });
  return true;
}
