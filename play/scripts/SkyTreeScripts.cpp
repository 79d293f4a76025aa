// sky_tree: the road to the sky. A zombie walks with the hero, a gatekeeper hands him a
// fitness belt (the bodybuilder ending), two lifts lead up to the demon king at the top, and
// a game of rock-paper-scissors ends either in world peace (the heiwa ending) or in a flash
// of white that sends him home to page 0 of start.
//
// The figure the pages act on is the item-node sprite with tag 99 (the zombie, the
// gatekeeper, the left lift sign, the wrestler, the demon king); the belt and the right sign
// carry tag 100. A page reached without the sprite it expects reports it, leaves out what
// that sprite would have done and shows its text as soon as nothing else is pending.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/TextureCache.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {

constexpr const char* kFigure = "the figure beside the hero";

// Pages 4 and 10: to a new place with the item node kept; as the hero comes back the figure
// beside him sinks out of sight, and once he is back `arrived` clears it away. He walks in,
// or to the middle of the stage when `centreSeconds` is given.
void changeSceneSinkingFigure(PlayScene& play, float centreSeconds,
                              const PlayScene::Step& arrived) {
  PlayScene* stage = &play;
  play.game()->playSe("change.ogg");
  play._charaOutLeft(0.8f, play.then([stage, centreSeconds, arrived] {
    stage->heroImage("chara_6.png");
    stage->reDrawBg();
    stage->hero()->setPosition(stage->_getCharaPosiotion(kCharaOffRight));
    if (Sprite* figure = stage->propOrReport(PlayScene::kPropTag, kFigure)) {
      figure->runAction(
          MoveTo::create(0.3, Vec2(figure->getPositionX(), figure->getPositionY() - 250)));
    }
    if (centreSeconds <= 0) {
      stage->_charaIn(0.4f, stage->then(arrived));
      return;
    }
    stage->hero()->runAction(
        Sequence::create({MoveTo::create(centreSeconds, stage->_getCharaPosiotion(kCharaCenter)),
                          stage->then(arrived)}));
  }));
}

// Pages 18 and 19: the two hands of rock-paper-scissors come in from either edge at once;
// `shown` (if any) runs when the right hand is in place.
void handsMeet(PlayScene& play, const std::string& rightHand, const PlayScene::Step& shown) {
  const float W = play.stageSize().width, H = play.stageSize().height;
  const float y = H / 2 + 110;
  Sprite* left = Sprite::create("item_choki.png");
  left->setPosition(-left->getContentSize().width, y);
  play.items()->addChild(left);
  left->runAction(MoveTo::create(0.3, Vec2(W / 2 - 80, y)));
  Sprite* right = Sprite::create(rightHand);
  right->setPosition(W + right->getContentSize().width, y);
  play.items()->addChild(right);
  std::vector<Action*> steps = {MoveTo::create(0.3, Vec2(W / 2 + 80, y))};
  if (shown) steps.push_back(play.then(shown));
  right->runAction(Sequence::createWithActions(steps));
}

}  // namespace

// Page 1: he squares up to the zombie.
bool PlayScene::_drawSituation_sky_tree_1() {
  app->playSe("get.ogg");
  heroImage("chara_23.png");
  drawQuiz();
  return true;
}

// Page 2: the zombie lunges first; text at 0.2 s.
bool PlayScene::_drawSituation_sky_tree_2() {
  return lunge();
}

// Page 3: he pushes the zombie away and hurts his back; text at 0.5 s.
bool PlayScene::_drawSituation_sky_tree_3() {
  BlowAway push;
  push.propMovesBy = Vec2(130, -20);
  push.heroImage = "chara_8.png";
  return blowAway(push);
}

// Page 4: into the tower, where the gatekeeper walks up; text at 1.9 s.
bool PlayScene::_drawSituation_sky_tree_4() {
  changeSceneSinkingFigure(*this, 0, [this] {
    _refreshItemNode(2);
    WalkerEntrance gatekeeper;
    gatekeeper.picture = "item_bannin.png";
    gatekeeper.stopLeftOfCentre = 70;
    gatekeeper.sound = "get.ogg";
    walkerEntrance(gatekeeper, drawQuizStep());
  });
  return false;
}

// Page 5: the belt comes up from below the stage; text at 0.5 s.
bool PlayScene::_drawSituation_sky_tree_5() {
  app->playSe("get.ogg");
  // It starts just below the bottom edge, so its picture's height is wanted first.
  const Texture* picture = TextureCache::instance().addImage("item_ems.png");
  PopUp belt;
  belt.picture = "item_ems.png";
  belt.from = Vec2(hx() - 100, picture ? -picture->getContentSize().height / 2 : 0);
  belt.toY = winSize.height / 2 + 70;
  belt.seconds = 0.5f;
  belt.scale = 0.7f;
  belt.tag = kSecondPropTag;
  popUp(belt, drawQuizStep());
  return true;
}

// Page 6: the belt works: the bodybuilder ending, under whose fade the text is read.
bool PlayScene::_drawSituation_sky_tree_6() {
  app->playSe("get.ogg");
  heroImage("chara_25.png");
  drawQuiz();
  _showEnding(Ending::Bodybuilder);
  return false;
}

// Page 7: the belt at full power buzzes and blows up; text at 1.4 s.
bool PlayScene::_drawSituation_sky_tree_7() {
  Sprite* belt = propOrReport(kSecondPropTag, "the belt");
  if (!belt) {
    drawQuiz();
    return true;
  }
  BuzzAndBlast blast;
  blast.buzzing = belt;
  blast.base = belt->getPosition();
  blast.bombAt = Vec2(winSize.width / 2 - 80, blast.base.y + 30);
  blast.heroImage = "chara_8.png";
  buzzAndBlast(blast);
  return true;
}

// Page 8: the gatekeeper tells of the demon king.
bool PlayScene::_drawSituation_sky_tree_8() {
  drawQuiz();
  return true;
}

// Page 9: caught reaching for the key; text at 1.8 s.
bool PlayScene::_drawSituation_sky_tree_9() {
  _charaArrested("chara_24.png");
  return true;
}

// Page 10: to the lifts, whose two signs rise beside him; text at 1.6 s, as they start
// rising, and again as each arrives.
bool PlayScene::_drawSituation_sky_tree_10() {
  changeSceneSinkingFigure(*this, 0.6f, [this] {
    _refreshItemNode(2);
    SignPairRise lifts;
    lifts.leftPicture = "item_el_a.png";
    lifts.rightPicture = "item_el_b.png";
    lifts.toY = winSize.height / 2 + 150;
    lifts.seconds = 0.4f;
    lifts.textAtOnce = true;
    signPairRise(lifts);
  });
  return false;
}

// Page 11: the lift doors shut on his head; text at 0.2 s.
bool PlayScene::_drawSituation_sky_tree_11() {
  app->playSe("attack.ogg");
  heroImage("chara_7.png");
  bloodMark(Container::Scene);
  delayedPageText(0.2f);
  return true;
}

// Page 12: up to the observation deck while the signs sink; text at 1.6 s.
bool PlayScene::_drawSituation_sky_tree_12() {
  // Both signs are expected; a missing one is reported, and the sink leaves it out.
  propOrReport(kPropTag, "the left sign");
  propOrReport(kSecondPropTag, "the right sign");
  SceneChange change;
  change.heroImage = "chara_6.png";
  change.refreshZ = 2;
  change.whileAway = [this] { signPairSink(Signs::Both); };
  sceneChange(change, drawQuizStep());
  return false;
}

// Page 13: a wrestler in black charges in and throws him; text at 0.3 s.
bool PlayScene::_drawSituation_sky_tree_13() {
  const float H = winSize.height;
  app->playSe("attack.ogg");
  _refreshItemNode(2);
  Sprite* wrestler = Sprite::create("item_wrestler_black.png");
  wrestler->setPosition(-wrestler->getContentSize().width, H / 2 + 50);
  wrestler->setTag(kPropTag);
  items()->addChild(wrestler);
  wrestler->runAction(
      Sequence::create({MoveTo::create(0.3, Vec2(hx(), H / 2 + 50)), then(drawQuizStep())}));
  runAction(Sequence::create(
      {Delay::create(0.2), then([this] { _charaOutRotation(0.4f, "chara_8.png"); })}));
  return true;
}

// Page 14: the demon king appears out of the dark; text at 1.0 s.
bool PlayScene::_drawSituation_sky_tree_14() {
  app->playSe("lightsaver.ogg");
  _refreshItemNode(2);
  Sprite* boss = Sprite::create("item_boss.png");
  boss->setPosition(winSize.width / 2 - 70, winSize.height / 2 + 80);
  boss->setScale(0.8f);
  boss->setTag(kPropTag);
  boss->setOpacity(0);
  items()->addChild(boss);
  boss->runAction(Sequence::create({FadeIn::create(1.0), then(drawQuizStep())}));
  return true;
}

// Page 15: the demon king lunges; text at 0.2 s.
bool PlayScene::_drawSituation_sky_tree_15() {
  return lunge();
}

// Page 16: the demon king trembles until page 17 stops him.
bool PlayScene::_drawSituation_sky_tree_16() {
  app->playSe("hell.ogg");
  tremble(propOrReport(kPropTag, kFigure));
  drawQuiz();
  return true;
}

// Page 17: both step back; the demon king is held where he stopped.
bool PlayScene::_drawSituation_sky_tree_17() {
  app->playSe("get.ogg");
  if (Sprite* boss = propOrReport(kPropTag, kFigure)) {
    boss->stopAllActions();
    boss->runAction(RepeatForever::create(
        MoveTo::create(0.3, Vec2(boss->getPositionX() - 200, boss->getPositionY()))));
  }
  hero()->runAction(MoveTo::create(0.3, _getCharaPosiotion(kCharaOffRight)));
  drawQuiz();
  return true;
}

// Page 18: scissors against paper; text at 0.3 s.
bool PlayScene::_drawSituation_sky_tree_18() {
  app->playSe("attack.ogg");
  _refreshItemNode(2);
  handsMeet(*this, "item_par.png", drawQuizStep());
  return true;
}

// Page 19: rock beats scissors, the deck shakes, and the heiwa ending starts at 0.2 s. The
// page's text is never shown. The hands of page 18 stay under the new ones.
bool PlayScene::_drawSituation_sky_tree_19() {
  app->playSe("pipi.ogg");
  handsMeet(*this, "item_gu.png", nullptr);
  tremble(background());
  runAction(Sequence::create({Delay::create(0.2), then([this] { _showEnding(Ending::Heiwa); })}));
  return false;
}

// Page 20: a flash of white, and he wakes up at home: page 0 of start, loaded and run here
// without the dispatch (no read mark, and the situation stays sky_tree); text at 3.0 s.
bool PlayScene::_drawSituation_sky_tree_20() {
  FadeInterlude flash;
  flash.colour = Color3B::white();
  flash.sound = "hell.ogg";
  flash.middle = [this] {
    reDrawBg();
    hero()->setPosition(_getCharaPosiotion(kCharaBottom));
    _refreshItemNode(2);
  };
  fadeInterlude(flash, [this] {
    setQuiz("start", 0);
    _drawSituation_start_0();
  });
  return false;
}
