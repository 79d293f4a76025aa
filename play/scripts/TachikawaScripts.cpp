// tachikawa: the hero's first trip out. A ticket gate whose flap shuts behind him, people met
// on the way who are blown off or shaken, and a sleep that fades the stage to white.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {

// The gate slides in until only its right part shows at the left edge; its flap is laid over
// it when it stops. Both stay for the pages that act on tags 99 and 100.
void layTicketGate(PlayScene& play) {
  const float H = play.stageSize().height;
  play.game()->playSe("get.ogg");
  Sprite* gate = Sprite::create("item_kaisatsu_0.png");
  const float w = gate->getContentSize().width;
  gate->setPosition(-w, H / 2 + 40);
  gate->setTag(PlayScene::kPropTag);
  play.items()->addChild(gate);
  gate->runAction(
      Sequence::create({MoveTo::create(0.4, Vec2(w / 2 - 70, H / 2 + 40)), play.then([&play, H] {
                          Sprite* flap = Sprite::create("item_kaisatsu_1.png");
                          flap->setPosition(flap->getContentSize().width / 2 - 70, H / 2 + 40);
                          flap->setTag(PlayScene::kSecondPropTag);
                          play.items()->addChild(flap);
                        })}));
}

// Five hops of 5 units and back (0.5 s) about the point the prop stood on when the page began.
Action* fiveShakes(const Vec2& at) {
  return Repeat::create(
      Sequence::create({MoveTo::create(0.05, Vec2(at.x, at.y + 5)), MoveTo::create(0.05, at)}), 5);
}

}  // namespace

// Page 1: away to the station, where the gate comes in as he walks back; text at 1.6 s.
bool PlayScene::_drawSituation_tachikawa_1() {
  app->playSe("change.ogg");
  _charaOutLeft(0.8f, then([this] {
                  heroImage("chara_1.png");
                  hero()->setPosition(_getCharaPosiotion(kCharaOffRight));
                  _refreshItemNode(2);
                  reDrawBg();
                  layTicketGate(*this);
                  _charaIn(0.4f, then(drawQuizStep()));
                }));
  return false;
}

// Page 2: on to the next place, where someone slides in; text at 2.1 s.
bool PlayScene::_drawSituation_tachikawa_2() {
  SceneChange change;
  change.refreshZ = 2;
  sceneChange(change, [this] {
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
  });
  return false;
}

// Page 3: whoever stands there (tag 99) is flung at the viewer as he falls; text at 0.5 s.
bool PlayScene::_drawSituation_tachikawa_3() {
  BlowAway blow;
  blow.propMovesBy = Vec2(190, 80);
  blow.heroImage = "chara_3.png";
  return blowAway(blow);
}

// Page 4: on to a fresh place; text at 1.6 s.
bool PlayScene::_drawSituation_tachikawa_4() {
  SceneChange change;
  change.refreshZ = 2;
  sceneChange(change, drawQuizStep());
  return false;
}

// Page 5: he backs off and dashes through the gate, whose flap shuts on the way when it is
// there; text at 0.6 s.
bool PlayScene::_drawSituation_tachikawa_5() {
  const float x = hx(), y = hy();
  // The second leg starts where the first ends, so its target is 480 beyond that point.
  hero()->runAction(
      Sequence::create({MoveTo::create(0.3, Vec2(x - 150, y)),
                        MoveTo::create(0.3, Vec2(x - 150 + 480, y)), then(drawQuizStep())}));
  // The flap is gone after any page that refreshed the stage since page 1; the dash does
  // not need it.
  if (auto* flap = dynamic_cast<Sprite*>(items()->getChildByTag(kSecondPropTag))) {
    hero()->runAction(
        Sequence::create({Delay::create(0.25), then([this, flap = RefPtr<Sprite>(flap)] {
                            app->playSe("attack.ogg");
                            flap->setTexture("item_kaisatsu_2.png");
                          })}));
  }
  return true;
}

// Page 6: on to the next place, keeping what stands there; text at 1.6 s.
bool PlayScene::_drawSituation_tachikawa_6() {
  sceneChange(SceneChange(), drawQuizStep());
  return false;
}

// Page 7: nothing staged; the picture of the page before stays.
bool PlayScene::_drawSituation_tachikawa_7() {
  drawQuiz();
  return false;
}

// Page 8: an old woman slides in; text at 0.5 s.
bool PlayScene::_drawSituation_tachikawa_8() {
  EdgeEntrance oldWoman;
  oldWoman.picture = "item_baba.png";
  oldWoman.aboveCentre = 50;
  oldWoman.stopLeftOfCentre = 70;
  oldWoman.scale = 0.8f;
  oldWoman.refreshFirst = true;
  edgeEntrance(oldWoman, [this] {
    heroImage("chara_2.png");
    drawQuiz();
  });
  return true;
}

// Page 9: he falls while whoever stands there (tag 99) shakes; text after the first five
// shakes (0.5 s), and ten more follow.
bool PlayScene::_drawSituation_tachikawa_9() {
  app->playSe("hell.ogg");
  _charaOutRotation(0.4f, "chara_3.png");
  Sprite* prop = propOrReport(kPropTag, "the prop that shakes");
  if (!prop) {
    drawQuiz();
    return true;
  }
  const Vec2 at = prop->getPosition();
  prop->runAction(
      Sequence::create({fiveShakes(at), then(drawQuizStep()), fiveShakes(at), fiveShakes(at)}));
  return true;
}

// Page 10: he falls asleep; whoever stands there leaves, and the stage fades to white and
// back; text at 3.0 s.
bool PlayScene::_drawSituation_tachikawa_10() {
  heroImage("chara_4.png");
  if (Node* prop = items()->getChildByTag(kPropTag)) {
    prop->runAction(Sequence::create(
        {MoveTo::create(0.5, Vec2(-prop->getContentSize().width, prop->getPositionY())),
         then([this] { _refreshItemNode(2); })}));
  }
  FadeInterlude sleep;
  sleep.colour = Color3B::white();
  sleep.sound = "sleep.ogg";
  fadeInterlude(sleep, drawQuizStep());
  return true;
}
