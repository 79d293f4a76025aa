// tokyo_tower: the red tower. A mascot and its striking hand, a trembling cat that sinks to
// make way for two bottles of water, a lightning strike, and the fight that ends the story.

#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

namespace {

// Page 7: the two bottles rise where the cat was, on a fresh item node, without the sign
// pair's "get.ogg" (the page played it as it began). Page 10 finds them by their tags; the
// text comes when the left one is up.
void waterRises(PlayScene& play) {
  const float W = play.stageSize().width, H = play.stageSize().height;
  play._refreshItemNode(2);
  const struct {
    const char* image;
    float x;
    int tag;
  } bottles[] = {{"item_water_b.png", W / 2 - 100, PlayScene::kPropTag},
                 {"item_water_a.png", W / 2 + 100, PlayScene::kSecondPropTag}};
  for (const auto& bottle : bottles) {
    Sprite* sprite = Sprite::create(bottle.image);
    sprite->setPosition(bottle.x, H / 2 - 100);
    sprite->setScale(0.8f);
    sprite->setTag(bottle.tag);
    play.items()->addChild(sprite);
    std::vector<Action*> steps = {MoveTo::create(0.3, Vec2(bottle.x, H / 2 + 30))};
    if (bottle.tag == PlayScene::kPropTag) steps.push_back(play.then(play.drawQuizStep()));
    sprite->runAction(Sequence::createWithActions(steps));
  }
}

// Page 8: the bolt drops onto his head and stays on the scene itself, out of reach of any
// later refresh of the item node; the text follows 0.3 s after the strike.
void lightningStrikes(PlayScene& play) {
  const float x = play.hx(), y = play.hy();
  Sprite* bolt = Sprite::create("item_rakurai.png");
  bolt->setPosition(x, y + 200);
  play.addProp(bolt, PlayScene::Container::Scene);
  bolt->runAction(Sequence::create({MoveTo::create(0.1, Vec2(x, y + 110)), play.then([&play] {
                                      play.game()->playSe("bomb.ogg");
                                      play.heroImage("chara_2.png");
                                      play.delayedPageText(0.3f);
                                    })}));
}

// The tower's stage after a change of floor: the hero back in his usual clothes.
PlayScene::SceneChange freshFloor() {
  PlayScene::SceneChange change;
  change.heroImage = "chara_1.png";
  change.refreshZ = 2;
  return change;
}

}  // namespace

// Page 1: into the empty lift shaft.
bool PlayScene::_drawSituation_tokyo_tower_1() {
  dashAway();
  return true;
}

// Page 2: up on the deck, where the mascot comes sliding in. The text is shown as the hero
// arrives (1.6 s) and set again when the mascot stops (2.1 s).
bool PlayScene::_drawSituation_tokyo_tower_2() {
  sceneChange(freshFloor(), [this] {
    EdgeEntrance mascot;
    mascot.picture = "item_yuru.png";
    mascot.aboveCentre = 80;
    mascot.stopLeftOfCentre = 80;
    mascot.scale = 0.8f;
    edgeEntrance(mascot, drawQuizStep());
    drawQuiz();
  });
  return false;
}

// Page 3: the mascot's hand shoots up and strikes him down; text at 0.2 s, when the hand is
// up. The hand stays (tag 100) for page 10.
bool PlayScene::_drawSituation_tokyo_tower_3() {
  const float W = winSize.width, H = winSize.height;
  PopUp hand;
  hand.picture = "item_yuru_hand.png";
  hand.from = Vec2(W / 2 - 10, H / 2 - 100);
  hand.toY = H / 2 + 55;
  hand.seconds = 0.2f;
  hand.tag = kSecondPropTag;
  popUp(hand, drawQuizStep());
  runAction(Sequence::create({Delay::create(0.1), then([this] {
                                app->playSe("attack.ogg");
                                _charaOutRotation(0.3f, "chara_3.png");
                              })}));
  return true;
}

// Page 4: the photo.
bool PlayScene::_drawSituation_tokyo_tower_4() {
  drawQuiz();
  return true;
}

// Page 5: down the stairwell.
bool PlayScene::_drawSituation_tokyo_tower_5() {
  dashAway();
  return true;
}

// Page 6: a small room, where a cat rises through the floor and trembles until page 7 stops
// it. The text is shown as the hero arrives (1.6 s) and set again when the cat is up (2.1 s).
bool PlayScene::_drawSituation_tokyo_tower_6() {
  sceneChange(freshFloor(), [this] {
    const float W = winSize.width, H = winSize.height;
    app->playSe("get.ogg");
    // The call-back ends the cat's own rise, so the cat is the tag 99 of this item node.
    PopUp cat;
    cat.picture = "item_cat.png";
    cat.from = Vec2(W / 2 - 80, H / 2 - 100);
    cat.toY = H / 2 + 40;
    cat.seconds = 0.5f;
    popUp(cat, [this] {
      tremble(items()->getChildByTag(kPropTag));
      drawQuiz();
    });
    drawQuiz();
  });
  return false;
}

// Page 7: the cat stops trembling and sinks, the water rises in its place, and the hero steps
// to the centre meanwhile; text at 0.8 s. Without the cat the water rises at once (0.3 s).
bool PlayScene::_drawSituation_tokyo_tower_7() {
  const float H = winSize.height;
  app->playSe("get.ogg");
  if (Sprite* cat = propOrReport(kPropTag, "the cat")) {
    cat->stopAllActions();
    cat->runAction(Sequence::create({MoveTo::create(0.5, Vec2(cat->getPositionX(), H / 2 - 100)),
                                     then([this] { waterRises(*this); })}));
  } else {
    waterRises(*this);
  }
  hero()->runAction(MoveTo::create(0.5, _getCharaPosiotion(kCharaCenter)));
  return true;
}

// Page 8: he steps to the centre and lightning strikes him; text at 0.7 s.
bool PlayScene::_drawSituation_tokyo_tower_8() {
  hero()->runAction(Sequence::create({MoveTo::create(0.3, _getCharaPosiotion(kCharaCenter)),
                                      then([this] { lightningStrikes(*this); })}));
  return true;
}

// Page 9: the mascot kicks him; he falls under the text.
bool PlayScene::_drawSituation_tokyo_tower_9() {
  app->playSe("attack.ogg");
  _charaOutRotation(0.5f, "chara_3.png");
  drawQuiz();
  return true;
}

// Page 10: the tower shakes without end, whatever stands beside him sinks to the bottom edge,
// and the fight ending begins 1.0 s after the text.
bool PlayScene::_drawSituation_tokyo_tower_10() {
  drawQuiz();
  tremble(background());
  runAction(Sequence::create({Delay::create(1.0), then([this] { _showEnding(Ending::Fight); })}));
  // Both ways here (pages 3 and 7) leave props; any that are missing are simply not moved.
  for (int tag : {kPropTag, kSecondPropTag}) {
    if (Node* prop = items()->getChildByTag(tag)) {
      prop->runAction(MoveTo::create(0.6, Vec2(prop->getPositionX(), 0)));
    }
  }
  return false;
}

// Page 11: down from the tower at nightfall.
bool PlayScene::_drawSituation_tokyo_tower_11() {
  drawQuiz();
  return true;
}
