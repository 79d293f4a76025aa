// shinjuku: busy streets. A wrestler and a bike run the hero down, a tissue pack is flung
// away, a maid joins him and greets him, and an omelette is served beside her.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {

// Pages 9 and 11: the maid's voice line and her second picture; the text comes half a second
// later whether she is there or not, since the pause is the page's, not hers.
void maidSpeaks(PlayScene& play, const char* voice) {
  play.game()->playSe(voice);
  if (Sprite* maid = play.propOrReport(PlayScene::kPropTag, "the maid")) {
    maid->setTexture("item_meido_1.png");
  }
  play.heroImage("chara_1.png");
  play.delayedPageText(0.5f);
}

// The unscaled height of a picture, for a prop that starts just out of sight below the stage.
float pictureHeight(const std::string& image) {
  return Sprite::create(image)->getContentSize().height;
}

}  // namespace

// Page 1: on to a fresh street; text at 1.6 s.
bool PlayScene::_drawSituation_shinjuku_1() {
  SceneChange change;
  change.refreshZ = 2;
  sceneChange(change, drawQuizStep());
  return false;
}

// Page 2: a wrestler charges him down; text at 0.5 s.
bool PlayScene::_drawSituation_shinjuku_2() {
  Charge wrestler;
  wrestler.picture = "item_wrestler.png";
  wrestler.aboveCentre = 50;
  wrestler.refreshFirst = true;
  charge(wrestler);
  return true;
}

// Page 3: a tissue pack slides in; text at 0.5 s.
bool PlayScene::_drawSituation_shinjuku_3() {
  EdgeEntrance tissues;
  tissues.picture = "item_tissu_0.png";
  tissues.aboveCentre = 80;
  tissues.stopLeftOfCentre = 60;
  tissues.scale = 0.8f;
  tissues.refreshFirst = true;
  edgeEntrance(tissues, [this] {
    heroImage("chara_2.png");
    drawQuiz();
  });
  return true;
}

// Page 4: a bike runs him down; text at 0.5 s.
bool PlayScene::_drawSituation_shinjuku_4() {
  Charge bike;
  bike.picture = "item_bike.png";
  bike.aboveCentre = 90;
  bike.scale = 0.7f;
  bike.refreshFirst = true;
  charge(bike);
  return true;
}

// Page 5: the tissue pack bursts open and is flung at the viewer as he falls; text at 0.5 s.
bool PlayScene::_drawSituation_shinjuku_5() {
  BlowAway blow;
  blow.propPicture = "item_tissu_1.png";
  blow.propMovesBy = Vec2(200, -30);
  blow.heroImage = "chara_3.png";
  return blowAway(blow);
}

// Page 6: whatever stands there sinks, and the maid rises in front of him; text at 0.6 s
// (0.3 s when there was nothing to sink).
bool PlayScene::_drawSituation_shinjuku_6() {
  const float W = winSize.width, H = winSize.height;
  app->playSe("get.ogg");
  const Step maidRises = [this, W, H] {
    heroImage("chara_5.png");
    // At z 3 she stands in front of the hero; the old prop goes with the old node.
    _refreshItemNode(3);
    PopUp maid;
    maid.picture = "item_meido_0.png";
    maid.from = Vec2(W / 2 - 60, H / 2 - 120);
    maid.toY = H / 2 + 80;
    maid.scale = 0.8f;
    popUp(maid, drawQuizStep());
  };
  if (Sprite* prop = propOrReport(kPropTag, "the prop that sinks")) {
    prop->runAction(Sequence::create(
        {MoveTo::create(0.3, Vec2(prop->getPositionX(), prop->getPositionY() - 200)),
         then(maidRises)}));
  } else {
    maidRises();
  }
  return true;
}

// Page 7: he calms down.
bool PlayScene::_drawSituation_shinjuku_7() {
  heroImage("chara_1.png");
  drawQuiz();
  return true;
}

// Page 8: on to the next street with the maid, who walks off beside him and is back in her
// place (1.6 s) as he arrives; text at 1.6 s.
bool PlayScene::_drawSituation_shinjuku_8() {
  SceneChange change;
  change.whileAway = [this] {
    if (Node* maid = items()->getChildByTag(kPropTag)) {
      const Vec2 at = maid->getPosition();
      maid->runAction(Sequence::create({MoveTo::create(0.4, Vec2(at.x - 230, at.y)),
                                        Delay::create(0.8), MoveTo::create(0.4, at)}));
    }
  };
  sceneChange(change, drawQuizStep());
  return false;
}

// Page 9: "welcome home"; text at 0.5 s.
bool PlayScene::_drawSituation_shinjuku_9() {
  maidSpeaks(*this, "meido_okaeri.ogg");
  return true;
}

// Page 10: the omelette rises beside the maid, who stays; text at 0.5 s.
bool PlayScene::_drawSituation_shinjuku_10() {
  const float H = winSize.height;
  app->playSe("get.ogg");
  PopUp omelette;
  omelette.picture = "item_omurise_0.png";
  omelette.from = Vec2(hx() - 70, -pictureHeight(omelette.picture) / 2);
  omelette.toY = H / 2 + 30;
  omelette.seconds = 0.5f;
  omelette.scale = 0.5f;
  omelette.tag = kSecondPropTag;
  popUp(omelette, drawQuizStep());
  return true;
}

// Page 11: her other line; text at 0.5 s.
bool PlayScene::_drawSituation_shinjuku_11() {
  maidSpeaks(*this, "meido_mousi.ogg");
  return true;
}

// Page 12: the omelette, when it was served, is taken away below the stage (it stays in the
// item node, out of sight); text at 0.5 s either way.
bool PlayScene::_drawSituation_shinjuku_12() {
  app->playSe("get.ogg");
  if (Node* dish = items()->getChildByTag(kSecondPropTag)) {
    dish->runAction(MoveTo::create(0.5, Vec2(hx() - 50, -dish->getContentSize().height / 2)));
  }
  delayedPageText(0.5f);
  return true;
}
