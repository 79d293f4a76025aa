// daikanyama: the fashionable quarter. Coffee and tongs fly at the hero, two pairs of signs
// rise from the pavement (two boutiques, then two agencies), he changes clothes, is taken
// away three times, and leaves either on a plane to Italy or on an idol's stage.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {

// Pages 2 and 10: the hero steps to the middle and a sign rises on either side of him. The
// text comes as the signs start rising and is set again, unchanged, as each one arrives.
void signsRiseBesideHero(PlayScene& play, PlayScene::SignPairRise signs) {
  play._refreshItemNode(2);
  signs.textAtOnce = true;
  PlayScene* stage = &play;
  play.hero()->runAction(
      Sequence::create({MoveTo::create(0.3, play._getCharaPosiotion(kCharaCenter)),
                        play.then([stage, signs] { stage->signPairRise(signs); })}));
}

// The signs of page 2 or 10 sink. The story also reaches these pages after another page has
// cleared the signs away (16 -> 11), so a missing sign is simply left out, as a sink always
// does, and not reported. Nothing of the page waits for the sink.
void sinkExpectedSigns(PlayScene& play, PlayScene::Signs which) {
  play.signPairSink(which);
}

// Page 14, once the hero has gone: the plane takes off and shrinks into the distance while
// the italy ending fades in over it. The hero does not come back.
void planeToItaly(PlayScene& play) {
  const float W = play.stageSize().width, H = play.stageSize().height;
  play._refreshItemNode(2);
  play.reDrawBg();
  Sprite* plane = Sprite::create("item_plane.png");
  plane->setPosition(W - plane->getContentSize().width / 2, H / 2 - 40);
  play.items()->addChild(plane);
  plane->runAction(
      Spawn::create({MoveTo::create(3.0, Vec2(60, H / 2 + 180)), ScaleTo::create(3.0, 0.4f)}));
  play._showEnding(Ending::Italy);
}

}  // namespace

// Page 1: to the café terrace, where a coffee flies at him; text at 1.8 s.
bool PlayScene::_drawSituation_daikanyama_1() {
  sceneChange(SceneChange(), [this] {
    _refreshItemNode(3);
    ThrownObject coffee;
    coffee.picture = "item_coffee.png";
    coffee.scale = 0.5f;
    coffee.arrivalSound = "attack.ogg";
    thrownObject(coffee, drawQuizStep());
  });
  return false;
}

// Page 2: two boutiques rise; text at 0.3 s.
bool PlayScene::_drawSituation_daikanyama_2() {
  SignPairRise shops;
  shops.leftPicture = "item_shop_a.png";
  shops.rightPicture = "item_shop_b.png";
  shops.toY = winSize.height / 2 + 100;
  signsRiseBesideHero(*this, shops);
  return true;
}

// Page 3: into the shop while the signs sink; text at 1.6 s. Page 16 leads here too, after its
// own sink has taken the signs away, so their absence is no fault here.
bool PlayScene::_drawSituation_daikanyama_3() {
  SceneChange change;
  change.refreshZ = 2;
  change.whileAway = [this] { signPairSink(Signs::Both); };
  sceneChange(change, drawQuizStep());
  return false;
}

// Page 4: new clothes below the stage; text at 1.6 s.
bool PlayScene::_drawSituation_daikanyama_4() {
  ChangeOfClothes dressed;
  dressed.heroImage = "chara_12.png";
  dressed.whileBelow = [this] { _refreshItemNode(2); };
  changeOfClothes(dressed, drawQuizStep());
  return true;
}

// Page 5: arrested; text at 1.8 s.
bool PlayScene::_drawSituation_daikanyama_5() {
  _charaArrested("chara_10.png");
  return true;
}

// Page 6: out onto the street in the new clothes; text at 1.6 s.
bool PlayScene::_drawSituation_daikanyama_6() {
  SceneChange change;
  change.refreshZ = 2;
  sceneChange(change, drawQuizStep());
  return false;
}

// Page 7: a talent scout's card.
bool PlayScene::_drawSituation_daikanyama_7() {
  app->playSe("get.ogg");
  heroImage("chara_16.png");
  drawQuiz();
  return true;
}

// Page 8: the pose and the camera's flash; text at 0.5 s.
bool PlayScene::_drawSituation_daikanyama_8() {
  app->playSe("attack.ogg");
  heroImage("chara_13.png");
  delayedPageText(0.5f);
  return true;
}

// Page 9: arrested in front of the shop, whose picture stays; text at 1.8 s.
bool PlayScene::_drawSituation_daikanyama_9() {
  _charaArrested("chara_15.png");
  return false;
}

// Page 10: two agencies rise; text at 0.3 s.
bool PlayScene::_drawSituation_daikanyama_10() {
  SignPairRise agencies;
  agencies.leftPicture = "item_jimusho_a.png";
  agencies.rightPicture = "item_jimusho_b.png";
  agencies.toY = winSize.height / 2 + 90;
  signsRiseBesideHero(*this, agencies);
  return true;
}

// Page 11: into the left agency, in training clothes; text at 1.6 s.
bool PlayScene::_drawSituation_daikanyama_11() {
  SceneChange change;
  change.heroImage = "chara_17.png";
  change.refreshZ = 2;
  change.whileAway = [this] { sinkExpectedSigns(*this, Signs::Both); };
  sceneChange(change, drawQuizStep());
  return false;
}

// Page 12: on stage in the show costume; text at 1.6 s.
bool PlayScene::_drawSituation_daikanyama_12() {
  SceneChange change;
  change.heroImage = "chara_19.png";
  change.refreshZ = 2;
  sceneChange(change, drawQuizStep());
  return false;
}

// Page 13: singing in the street, arrested; text at 1.8 s.
bool PlayScene::_drawSituation_daikanyama_13() {
  heroImage("chara_20.png");
  _charaArrested("chara_21.png");
  return true;
}

// Page 14: off to the airport; the italy ending starts at 1.0 s. The text is never shown.
bool PlayScene::_drawSituation_daikanyama_14() {
  app->playSe("change.ogg");
  _charaOutLeft(0.8f, then([this] { planeToItaly(*this); }));
  return false;
}

// Page 15: into the bakery, where the tongs fly at him and draw blood that stays for the rest
// of the scene; text at 1.8 s.
bool PlayScene::_drawSituation_daikanyama_15() {
  SceneChange change;
  change.refreshZ = 2;
  sceneChange(change, [this] {
    // The tongs belong to the page, the blood to the scene: unlike the shared throw, the mark
    // is laid on the scene while the tongs are in the item node.
    ThrownObject tongs;
    tongs.picture = "item_tongu.png";
    tongs.scale = 0.8f;
    tongs.arrivalSound = "attack.ogg";
    thrownObject(tongs, [this] {
      bloodMark(Container::Scene);
      drawQuiz();
    });
  });
  return false;
}

// Page 16: the signs sink, and a basin falls from the right shop's door; text at 0.9 s.
bool PlayScene::_drawSituation_daikanyama_16() {
  sinkExpectedSigns(*this, Signs::Both);
  runAction(Sequence::create({Delay::create(0.3), then([this] {
                                // In front of the hero; the sinking signs go with the old node.
                                _refreshItemNode(3);
                                FallingObject basin;
                                basin.picture = "item_tarai.png";
                                basin.impactSound = "hit.ogg";
                                basin.heroImage = "chara_14.png";
                                fallingObject(basin);
                              })}));
  return true;
}

// Page 17: the right agency's sign sinks as he steps back; text at 0.3 s.
bool PlayScene::_drawSituation_daikanyama_17() {
  app->playSe("get.ogg");
  sinkExpectedSigns(*this, Signs::Right);
  hero()->runAction(Sequence::create(
      {MoveTo::create(0.3, _getCharaPosiotion(kCharaStand)), then(drawQuizStep())}));
  return true;
}

// Page 18: onto the idol stage; at 1.5 s the text and, at once, the idol ending.
bool PlayScene::_drawSituation_daikanyama_18() {
  SceneChange change;
  change.refreshZ = 2;
  change.walkIn = false;
  change.centreSeconds = 0.5f;
  sceneChange(change, [this] {
    drawQuiz();
    _showEnding(Ending::Idol);
  });
  return false;
}

// Page 19: a hundred poses, and arrested; text at 1.8 s.
bool PlayScene::_drawSituation_daikanyama_19() {
  _charaArrested("chara_15.png");
  return true;
}
