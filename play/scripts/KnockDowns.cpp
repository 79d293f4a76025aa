// What the page routines throw, drop and send at the hero to knock him down: the thrown and
// the falling object with the blood they draw, the charge, the blow-away, the lunge, and the
// prop that buzzes and blows up.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

// Stages the hits that knock the hero down, each as a timed sequence on a sprite whose last step
// draws the text or runs the caller's step. Some routines create their own sprite, while blowAway
// and lunge act on the one tagged kPropTag that an earlier page left in the item node. Where the
// hero is thrown or pushed, that runs beside the sprite's sequence, so the text does not wait for
// him to finish.
void PlayScene::bloodMark(Container container) {
  Sprite* blood = Sprite::create("item_chi.png");
  blood->setPosition(hx() - 80, hy() + 20);
  addProp(blood, container);
}

void PlayScene::thrownObject(const ThrownObject& thrown, Step next) {
  const float H = winSize.height;
  Sprite* thing = Sprite::create(thrown.picture);
  thing->setScale(thrown.scale);
  thing->setPosition(-thing->getContentSize().width, H / 2 + 110);
  addProp(thing, thrown.container);
  // The turn and the flight both last 0.2 s, so the object lands fully turned. The callback holds
  // copies of the settings and the step, as both are used after this call returns.
  thing->runAction(
      Sequence::create({Spawn::create({RotateTo::create(0.2, 170),
                                       MoveTo::create(0.2, Vec2(hx() - 60, H / 2 + 110))}),
                        then([this, thrown, next] {
                          if (!thrown.arrivalSound.empty()) app->playSe(thrown.arrivalSound);
                          if (thrown.leavesBlood) bloodMark(thrown.container);
                          // The step is optional; without one the page gets no text from here.
                          if (next) next();
                        })}));
}

void PlayScene::fallingObject(const FallingObject& falling) {
  if (!falling.startSound.empty()) app->playSe(falling.startSound);
  Sprite* thing = Sprite::create(falling.picture);
  thing->setPosition(hx(), hy() + 200);
  addProp(thing, falling.container);
  thing->runAction(Sequence::create(
      {MoveTo::create(0.1, Vec2(hx(), hy() + falling.landsAboveHero)), then([this, falling] {
         if (!falling.impactSound.empty()) app->playSe(falling.impactSound);
         if (!falling.heroImage.empty()) heroImage(falling.heroImage);
         // The blood goes into the item node even when the object itself was added to the scene.
         bloodMark(Container::ItemNode);
         delayedPageText(falling.textAfter);
       })}));
}

void PlayScene::charge(const Charge& charger) {
  const float H = winSize.height;
  // Must come before the new sprite is added, or the charger would go with the old node.
  if (charger.refreshFirst) _refreshItemNode(2);
  Sprite* sprite = Sprite::create(charger.picture);
  sprite->setPosition(-sprite->getContentSize().width, H / 2 + charger.aboveCentre);
  sprite->setScale(charger.scale);
  sprite->setTag(kPropTag);
  items()->addChild(sprite);
  // The target is fixed now, so the charger still runs to where the hero stood although he is
  // thrown at 0.3 s; the text comes at 0.5 s.
  sprite->runAction(Sequence::create(
      {MoveTo::create(0.5, Vec2(hx(), H / 2 + charger.aboveCentre)), then(drawQuizStep())}));
  // He is thrown while the charger is still on its way.
  runAction(Sequence::create({Delay::create(0.3), then([this] {
                                app->playSe("attack.ogg");
                                _charaOutRotation(0.4f, "chara_3.png");
                              })}));
}

bool PlayScene::blowAway(const BlowAway& blow) {
  app->playSe("near.ogg");
  Sprite* prop = propOrReport(kPropTag, "the prop to blow away");
  // With no prop there is no sequence to bring the text, so it is drawn here while the hero is
  // still thrown.
  if (!prop) {
    _charaOutRotation(0.4f, blow.heroImage);
    drawQuiz();
    return true;
  }
  if (!blow.propPicture.empty()) prop->setTexture(blow.propPicture);
  // The move is relative but the scale is not: with propMovesBy (200, -30) a prop at (100, 300)
  // ends at (300, 270), and one at scale 0.8 grows to 3.0, not 2.4.
  prop->runAction(Sequence::create(
      {Spawn::create({MoveTo::create(0.5, Vec2(prop->getPositionX() + blow.propMovesBy.x,
                                               prop->getPositionY() + blow.propMovesBy.y)),
                      ScaleTo::create(0.5, 3.0f)}),
       then(drawQuizStep())}));
  _charaOutRotation(0.4f, blow.heroImage);
  return true;
}

bool PlayScene::lunge() {
  const float W = winSize.width;
  app->playSe("attack.ogg");
  Sprite* figure = propOrReport(kPropTag, "the figure that lunges");
  if (!figure) {
    drawQuiz();
    return true;
  }
  // The ease draws the figure back a little before it shoots forward; the text comes as it
  // arrives, at 0.2 s.
  figure->runAction(Sequence::create(
      {EaseBackIn::create(MoveTo::create(0.2, Vec2(W / 2 + 70, figure->getPositionY()))),
       then(drawQuizStep())}));
  // He waits out the lunge, then slides 200 to the right until 0.4 s, after the text has been
  // asked for.
  hero()->runAction(
      Sequence::create({Delay::create(0.2), MoveTo::create(0.2, Vec2(hx() + 200, hy()))}));
  return true;
}

void PlayScene::buzzAndBlast(const BuzzAndBlast& blast) {
  Sprite* bomb = Sprite::create("item_bomb_0.png");
  bomb->setPosition(blast.bombAt);
  // Added now but hidden, so nothing shows until the buzzing ends.
  bomb->setVisible(false);
  items()->addChild(bomb);
  const Vec2 base = blast.base;
  // Each shake takes 0.05 + 0.05 s and ends back on base, so ten shakes last 1.0 s without drift.
  // The blast adds 0.4 s, which puts the text at 1.4 s. The RefPtr keeps the bomb alive until the
  // callback has run.
  blast.buzzing->runAction(Sequence::create(
      {Repeat::create(Sequence::create({MoveTo::create(0.05, Vec2(base.x + 2, base.y)),
                                        MoveTo::create(0.05, base)}),
                      10),
       then([this, bomb = RefPtr<Sprite>(bomb), picture = blast.heroImage] {
         app->playSe("bomb.ogg");
         bomb->setVisible(true);
         bomb->runAction(Sequence::create({ScaleTo::create(0.4, 20.0f), then(drawQuizStep())}));
         _charaOutRotation(0.4f, picture);
       })}));
}
