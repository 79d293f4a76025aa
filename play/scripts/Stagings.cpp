// The recurring stagings the page routines are built from: each one an operation with the
// numbers that never change written here, and the ones that do as parameters.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Log.h"
#include "play/PlayScene.h"

using namespace engine;

// Plays the short timed stagings a page is put together from: scene changes, props that fly, fall,
// rise or walk in, a shake, an explosion and a colour fade. A staging starts its actions and
// returns at once; what must come later, a caller's step or the page text, hangs at the end of an
// action sequence. Props are found again by tag among the children of items(), so signPairRise and
// walkerEntrance tag theirs for signPairSink, propOrReport and later pages. propOrReport gives
// null when the tag is absent or its node is no Sprite, so callers must test the result.
Sprite* PlayScene::propOrReport(int tag, const char* what) {
  auto* prop = dynamic_cast<Sprite*>(items()->getChildByTag(tag));
  if (!prop) {
    // Reached without the page that places the prop: the page goes on without it, and its
    // text comes as soon as nothing is left to wait for.
    ENGINE_LOGW("PlayScene", "%s page %d expects %s (tag %d) from an earlier page; it is not there",
                quizData->situation.c_str(), quizData->page, what, tag);
  }
  return prop;
}

// A prop added to the scene itself is out of reach of propOrReport and signPairSink, which search
// items() only.
void PlayScene::addProp(Node* sprite, Container container) {
  if (container == Container::ItemNode) {
    items()->addChild(sprite);
  } else {
    addChild(sprite, kStageZ);
  }
}

// The stage is changed in the callback of the walk out, and next waits until the hero is back.
void PlayScene::sceneChange(const SceneChange& change, Step next) {
  app->playSe("change.ogg");
  // Runs at once, before the walk out is started.
  if (change.whileAway) change.whileAway();
  _charaOutLeft(0.8f, then([this, change, next] {
                  if (!change.heroImage.empty()) heroImage(change.heroImage);
                  // Zero leaves the item node as it is, and an empty heroImage likewise keeps the
                  // current picture.
                  if (change.refreshZ) _refreshItemNode(change.refreshZ);
                  reDrawBg();
                  // He left by the left side; placing him off the right makes both ways of
                  // returning enter from there.
                  hero()->setPosition(_getCharaPosiotion(kCharaOffRight));
                  if (change.walkIn) {
                    _charaIn(0.4f, then(next));
                    return;
                  }
                  // The other way back is a plain slide and a rest: with centreSeconds 0.6 and
                  // centrePause 0.2, next comes 0.8 s after the stage has changed.
                  hero()->runAction(Sequence::create(
                      {MoveTo::create(change.centreSeconds, _getCharaPosiotion(kCharaCenter)),
                       Delay::create(change.centrePause), then(next)}));
                }));
}

void PlayScene::titleReplay(Situation situation, Step arrived) {
  changeSituation(situation, std::move(arrived));
}

void PlayScene::bloodMark(Container container) {
  Sprite* blood = Sprite::create("item_chi.png");
  blood->setPosition(hx() - 80, hy() + 20);
  addProp(blood, container);
}

// The target is fixed when the throw starts, while the blood takes its position on arrival, 0.2 s
// later. The object stays where it lands.
void PlayScene::thrownObject(const std::string& image, float scale, Container container,
                             const std::string& arrivalSound, bool blood, Step next) {
  const float H = winSize.height;
  Sprite* thing = Sprite::create(image);
  // Zero or less means the picture keeps its own scale.
  if (scale > 0) thing->setScale(scale);
  thing->setPosition(-thing->getContentSize().width, H / 2 + 110);
  addProp(thing, container);
  thing->runAction(
      Sequence::create({Spawn::create({RotateTo::create(0.2, 170),
                                       MoveTo::create(0.2, Vec2(hx() - 60, H / 2 + 110))}),
                        then([this, arrivalSound, blood, container, next] {
                          if (!arrivalSound.empty()) app->playSe(arrivalSound);
                          if (blood) bloodMark(container);
                          if (next) next();
                        })}));
}

// The drop takes 0.1 s and wait counts from the impact, so a wait of 0.8 brings the text 0.9 s
// after the call.
void PlayScene::fallingObject(const std::string& image, Container container, float dropOffset,
                              const std::string& startSound, const std::string& impactSound,
                              const std::string& picture, float wait) {
  if (!startSound.empty()) app->playSe(startSound);
  Sprite* thing = Sprite::create(image);
  thing->setPosition(hx(), hy() + 200);
  addProp(thing, container);
  thing->runAction(Sequence::create(
      {MoveTo::create(0.1, Vec2(hx(), hy() + dropOffset)), then([this, impactSound, picture, wait] {
         if (!impactSound.empty()) app->playSe(impactSound);
         heroImage(picture);
         bloodMark(Container::ItemNode);
         delayedPageText(wait);
       })}));
}

// Both signs rise from H / 2 - 100 to targetY, 100 to either side of the centre, and ends picks
// whose arrival draws the page text.
void PlayScene::signPairRise(const std::string& imageA, const std::string& imageB, float targetY,
                             float duration, RiseEnds ends, bool drawAtOnce) {
  const float W = winSize.width, H = winSize.height;
  app->playSe("get.ogg");
  const struct {
    const std::string& image;
    float x;
    int tag;
    // RiseEnds::A makes this true for the first sign only, RiseEnds::B for the second only; any
    // other value makes it true for both.
    bool draws;
  } signs[] = {{imageA, W / 2 - 100, kPropTag, ends != RiseEnds::B},
               {imageB, W / 2 + 100, kSecondPropTag, ends != RiseEnds::A}};
  for (const auto& sign : signs) {
    Sprite* sprite = Sprite::create(sign.image);
    sprite->setPosition(sign.x, H / 2 - 100);
    sprite->setScale(0.8f);
    sprite->setTag(sign.tag);
    items()->addChild(sprite);
    std::vector<Action*> steps = {MoveTo::create(duration, Vec2(sign.x, targetY))};
    if (sign.draws) steps.push_back(then(drawQuizStep()));
    sprite->runAction(Sequence::createWithActions(steps));
  }
  if (drawAtOnce) drawQuiz();
}

// Sends the chosen signs back to the height signPairRise started them from, keeping their x. A
// sign that is not there is skipped, and one that sinks stays in the item node.
void PlayScene::signPairSink(bool sink99, bool sink100) {
  const float H = winSize.height;
  for (const auto& [wanted, tag] :
       {std::pair<bool, int>{sink99, kPropTag}, {sink100, kSecondPropTag}}) {
    if (!wanted) continue;
    if (Node* sign = items()->getChildByTag(tag)) {
      sign->runAction(MoveTo::create(0.3, Vec2(sign->getPositionX(), H / 2 - 100)));
    }
  }
}

// stopX is a stage coordinate, not a distance from the centre. The walker takes 0.3 s to reach it
// from 300 left of the centre.
void PlayScene::walkerEntrance(const std::string& image, float scale, float stopX,
                               const std::string& sound, Step next) {
  const float W = winSize.width, H = winSize.height;
  if (!sound.empty()) app->playSe(sound);
  Sprite* walker = Sprite::create(image);
  walker->setPosition(W / 2 - 300, H / 2 + 80);
  if (scale > 0) walker->setScale(scale);
  // Later pages find the walker by this tag.
  walker->setTag(kPropTag);
  items()->addChild(walker);
  walker->runAction(
      Sequence::create({MoveTo::create(0.3, Vec2(stopX, H / 2 + 80)), then(std::move(next))}));
}

void PlayScene::tremble(Node* sprite) {
  constexpr int kTrembleAction = 7001;
  // A sprite that trembles already keeps its tremble: a second one would start from wherever
  // the first has it mid-shake and let it drift up.
  if (!sprite || sprite->getActionByTag(kTrembleAction)) return;
  // Both moves aim at fixed points taken from this position, so each 0.1 s round ends exactly
  // where the sprite stood. The shake has no end of its own.
  const Vec2 at = sprite->getPosition();
  Action* shake = RepeatForever::create(
      Sequence::create({MoveTo::create(0.05, Vec2(at.x, at.y + 5)), MoveTo::create(0.05, at)}));
  // The guard above recognises a running tremble by this tag.
  shake->setTag(kTrembleAction);
  sprite->runAction(shake);
}

void PlayScene::buzzAndBlast(Node* buzzing, const Vec2& base, const Vec2& bombAt,
                             const std::string& picture) {
  Sprite* bomb = Sprite::create("item_bomb_0.png");
  bomb->setPosition(bombAt);
  bomb->setVisible(false);
  items()->addChild(bomb);
  // The bomb is captured in a RefPtr, so it is still alive when the buzzing ends even if the item
  // node has let go of it.
  buzzing->runAction(Sequence::create(
      {Repeat::create(Sequence::create({MoveTo::create(0.05, Vec2(base.x + 2, base.y)),
                                        MoveTo::create(0.05, base)}),
                      10),
       then([this, bomb = RefPtr<Sprite>(bomb), picture] {
         app->playSe("bomb.ogg");
         bomb->setVisible(true);
         bomb->runAction(Sequence::create({ScaleTo::create(0.4, 20.0f), then(drawQuizStep())}));
         _charaOutRotation(0.4f, picture);
       })}));
}

// The colour takes 1 s to cover the background, stays for 1 s and takes 1 s to clear: middle runs
// at 1 s, behind the full colour, and end at 3 s.
void PlayScene::fadeInterlude(const Color3B& colour, const std::string& sound, Step middle,
                              Step end) {
  app->playSe(sound);
  const Size size = bgSprite->getContentSize();
  // Starts fully transparent, so nothing shows until FadeIn raises the opacity.
  ColorLayer* layer = ColorLayer::create(Color4B(colour, 0), size.width, size.height);
  // The layer is placed by its lower left corner, hence half the background's size is taken off
  // the background's centre.
  layer->setPosition(bgSprite->getPositionX() - size.width / 2,
                     bgSprite->getPositionY() - size.height / 2);
  addChild(layer, kStageZ);
  // Remembered now, to be compared with the serial current when the fade is over.
  const unsigned long page = pageSerial_;
  layer->runAction(Sequence::create({FadeIn::create(1.0), then([middle] {
                                       if (middle) middle();
                                     }),
                                     Delay::create(1.0), FadeOut::create(1.0),
                                     CallFunc::create([this, layer, end, page] {
                                       // The layer always takes itself away; the end step belongs
                                       // to its page. The layer is held through the end step, which
                                       // may load another page.
                                       RefPtr<Node> keep(layer);
                                       layer->removeFromParent();
                                       if (end && page == pageSerial_) end();
                                     })}));
}

// The wait runs on the scene and not on a prop, so removing a prop does not cancel the text.
void PlayScene::delayedPageText(float wait) {
  runAction(Sequence::create({Delay::create(wait), then(drawQuizStep())}));
}
