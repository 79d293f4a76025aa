// yokohama: the harbour and its Chinatown. A bun seller who strikes back, a chestnut and a
// telegraph pole on the hero's head, two buttons rising from the pier (one sinks the stage
// into the robot ending, the other drops a basin), and a creature from another planet met
// in the dark, whose story ends with the hero waking up at home.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {

// Pages 7 and 21: whatever carries tag 99 shakes until it is taken off the stage. Both pages
// are only reached with the bun seller or the creature there; without one the page goes on
// still.
void trembleExpectedProp(PlayScene& play, const char* what) {
  play.tremble(play.propOrReport(PlayScene::kPropTag, what));
}

// Page 14, once the hero has sunk: the pier shakes for the rest of the scene, the alarm
// sounds, the text comes and the robot ending follows a second later.
void robotSortie(PlayScene& play) {
  play._refreshItemNode(2);
  play.tremble(play.background());
  play.game()->playSe("police.ogg");
  play.drawQuiz();
  play.runAction(Sequence::create(
      {Delay::create(1.0), play.then([&play] { play._showEnding(Ending::Robot); })}));
}

}  // namespace

// Page 1: into Chinatown, where the bun seller comes up to him; text at 2.1 s.
bool PlayScene::_drawSituation_yokohama_1() {
  sceneChange(SceneChange(), [this] {
    EdgeEntrance seller;
    seller.picture = "item_chuka_man_0.png";
    seller.aboveCentre = 80;
    seller.stopLeftOfCentre = 80;
    seller.scale = 0.8f;
    edgeEntrance(seller, drawQuizStep());
  });
  return false;
}

// Page 2: a hot chestnut flies at him; it and its blood stay for the rest of the scene; text
// at 0.2 s.
bool PlayScene::_drawSituation_yokohama_2() {
  ThrownObject chestnut;
  chestnut.picture = "item_kuri.png";
  chestnut.container = Container::Scene;
  chestnut.arrivalSound = "attack.ogg";
  chestnut.leavesBlood = true;
  thrownObject(chestnut, drawQuizStep());
  return true;
}

// Page 3: the price of a bun.
bool PlayScene::_drawSituation_yokohama_3() {
  heroImage("chara_2.png");
  drawQuiz();
  return true;
}

// Page 4: the bun seller strikes and the hero falls; text at 0.1 s, with the blow. Without the
// seller the hero still falls and the text comes at once.
bool PlayScene::_drawSituation_yokohama_4() {
  const float heroX = hx();
  if (Sprite* seller = propOrReport(kPropTag, "the bun seller")) {
    app->playSe("attack.ogg");
    seller->setTexture("item_chuka_man_1.png");
    seller->runAction(Sequence::create(
        {MoveTo::create(0.1, Vec2(heroX, seller->getPositionY())), then(drawQuizStep())}));
  } else {
    drawQuiz();
  }
  _charaOutRotation(0.4f, "chara_3.png");
  return true;
}

bool PlayScene::_drawSituation_yokohama_5() {
  drawQuiz();
  return true;
}

bool PlayScene::_drawSituation_yokohama_6() {
  drawQuiz();
  return true;
}

// Page 7: the crowd gathers and the seller trembles with excitement.
bool PlayScene::_drawSituation_yokohama_7() {
  app->playSe("gaya.ogg");
  heroImage("chara_1.png");
  trembleExpectedProp(*this, "the bun seller");
  drawQuiz();
  return true;
}

// Page 8: a telegraph pole falls on him; it stays for the rest of the scene; text at 0.9 s.
bool PlayScene::_drawSituation_yokohama_8() {
  hero()->runAction(
      Sequence::create({MoveTo::create(0.3, _getCharaPosiotion(kCharaCenter)), then([this] {
                          FallingObject pole;
                          pole.picture = "item_denchu.png";
                          pole.container = Container::Scene;
                          pole.landsAboveHero = 70;
                          pole.startSound = "attack.ogg";
                          pole.heroImage = "chara_3.png";
                          fallingObject(pole);
                        })}));
  return true;
}

// Page 9: down to the harbour; whatever was on the stage comes along; text at 1.6 s.
bool PlayScene::_drawSituation_yokohama_9() {
  sceneChange(SceneChange(), drawQuizStep());
  return false;
}

// Page 10: he runs along the pier and drops into the sea.
bool PlayScene::_drawSituation_yokohama_10() {
  dashAway();
  return true;
}

bool PlayScene::_drawSituation_yokohama_11() {
  drawQuiz();
  return true;
}

// Page 12: the pier cracks open and two buttons rise; the text waits for the left one (1.8 s).
bool PlayScene::_drawSituation_yokohama_12() {
  SceneChange change;
  change.walkIn = false;
  change.centreSeconds = 0.5f;
  sceneChange(change, [this] {
    _refreshItemNode(2);
    SignPairRise buttons;
    buttons.leftPicture = "item_btn_a.png";
    buttons.rightPicture = "item_btn_b.png";
    buttons.toY = winSize.height / 2 + 30;
    buttons.textWhenUp = Signs::Left;
    signPairRise(buttons);
  });
  return false;
}

bool PlayScene::_drawSituation_yokohama_13() {
  drawQuiz();
  return true;
}

// Page 14: the red button: the hero and the buttons sink into the pier; text at 0.8 s, the
// robot ending at 1.8 s.
bool PlayScene::_drawSituation_yokohama_14() {
  app->playSe("get.ogg");
  hero()->runAction(Sequence::create({MoveTo::create(0.6, Vec2(hx(), 0)), Delay::create(0.2),
                                      then([this] { robotSortie(*this); })}));
  const struct {
    int tag;
    const char* what;
  } buttons[] = {{kPropTag, "the left button"}, {kSecondPropTag, "the right button"}};
  for (const auto& button : buttons) {
    if (Sprite* sprite = propOrReport(button.tag, button.what)) {
      sprite->runAction(MoveTo::create(0.6, Vec2(sprite->getPositionX(), 0)));
    }
  }
  return false;
}

bool PlayScene::_drawSituation_yokohama_15() {
  drawQuiz();
  return true;
}

bool PlayScene::_drawSituation_yokohama_16() {
  drawQuiz();
  return true;
}

// Page 17: the blue button drops a basin, which stays for the rest of the scene; text at 0.4 s.
bool PlayScene::_drawSituation_yokohama_17() {
  FallingObject basin;
  basin.picture = "item_tarai.png";
  basin.container = Container::Scene;
  basin.impactSound = "hit.ogg";
  basin.heroImage = "chara_3.png";
  basin.textAfter = 0.3f;
  fallingObject(basin);
  return true;
}

// Page 18: darkness, and the creature stands there when the light comes back; text at 3.0 s.
bool PlayScene::_drawSituation_yokohama_18() {
  const float W = winSize.width, H = winSize.height;
  FadeInterlude darkness;
  darkness.colour = Color3B::black();
  darkness.sound = "gameover.ogg";
  darkness.middle = [this, W, H] {
    _refreshItemNode(2);
    Sprite* creature = Sprite::create("item_michi.png");
    creature->setPosition(W / 2 - 80, H / 2 + 80);
    creature->setScale(0.8f);
    creature->setTag(kPropTag);
    items()->addChild(creature);
    reDrawBg();
  };
  fadeInterlude(darkness, drawQuizStep());
  return false;
}

// Page 19: a light-sabre blow; text at 0.5 s.
bool PlayScene::_drawSituation_yokohama_19() {
  app->playSe("lightsaver.ogg");
  delayedPageText(0.5f);
  heroImage("chara_3.png");
  return true;
}

// Page 20: he dodges the second blow.
bool PlayScene::_drawSituation_yokohama_20() {
  app->playSe("lightsaver.ogg");
  heroImage("chara_2.png");
  drawQuiz();
  return true;
}

// Page 21: the head-butt; the creature shakes until it leaves the stage; text at 1.0 s.
bool PlayScene::_drawSituation_yokohama_21() {
  app->playSe("attack.ogg");
  delayedPageText(1.0f);
  heroImage("chara_22.png");
  trembleExpectedProp(*this, "the creature");
  return true;
}

// Page 22: asleep, and awake at home: the home ending at 0.5 s. The text is never shown.
bool PlayScene::_drawSituation_yokohama_22() {
  app->playSe("gameover.ogg");
  heroImage("chara_4.png");
  runAction(Sequence::create({Delay::create(0.5), then([this] { _showEnding(Ending::Home); })}));
  return false;
}
