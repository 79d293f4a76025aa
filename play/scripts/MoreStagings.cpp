// Further recurring stagings: things sliding in from the left edge, charges, pop-ups, the
// hero's dash, blow-aways, lunges and changes of clothes.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseBackIn.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

// Stages entrances, hits and exits from plain arguments, with the text or the caller's next step
// hung on the end of a sprite's or the hero's own moves. The entrances and the charge put a tagged
// sprite in the item node, and that tag is how a later page finds it again. blowAway and lunge
// depend on this: they look up kPropTag, and draw the text at once when nothing is there.
void PlayScene::edgeEntrance(const std::string& image, float dy, float scale, float dx,
                             bool refresh, Step next) {
  const float W = winSize.width, H = winSize.height;
  app->playSe("get.ogg");
  // Refreshing first matters, because the old props go with the old node and the new one has to
  // land in the fresh node.
  if (refresh) _refreshItemNode(2);
  Sprite* prop = Sprite::create(image);
  prop->setPosition(-prop->getContentSize().width, H / 2 + dy);
  // Zero or less leaves the sprite at its own scale.
  if (scale > 0) prop->setScale(scale);
  prop->setTag(kPropTag);
  items()->addChild(prop);
  // A positive dx stops the prop left of the centre: with W = 640 and dx = 80 it halts at x = 240
  // after 0.5 s.
  prop->runAction(
      Sequence::create({MoveTo::create(0.5, Vec2(W / 2 - dx, H / 2 + dy)), then(std::move(next))}));
}

void PlayScene::charge(const std::string& image, float dy, float scale, bool refresh) {
  const float H = winSize.height;
  if (refresh) _refreshItemNode(2);
  Sprite* charger = Sprite::create(image);
  charger->setPosition(-charger->getContentSize().width, H / 2 + dy);
  if (scale > 0) charger->setScale(scale);
  charger->setTag(kPropTag);
  items()->addChild(charger);
  charger->runAction(
      Sequence::create({MoveTo::create(0.5, Vec2(hx(), H / 2 + dy)), then(drawQuizStep())}));
  // This delay runs on the scene, apart from the charger's sequence, so the hero is hit at 0.3 s,
  // 0.2 s before the charger reaches his old place and the text is drawn.
  runAction(Sequence::create({Delay::create(0.3), then([this] {
                                app->playSe("attack.ogg");
                                _charaOutRotation(0.4f, "chara_3.png");
                              })}));
}

void PlayScene::popUp(const std::string& image, const Vec2& start, float scale, int tag,
                      float targetY, float duration, Step next) {
  Sprite* figure = Sprite::create(image);
  figure->setPosition(start);
  if (scale > 0) figure->setScale(scale);
  figure->setTag(tag);
  items()->addChild(figure);
  // The figure keeps its starting x, so it travels straight up or down to targetY, and the next
  // step waits for the full duration.
  figure->runAction(
      Sequence::create({MoveTo::create(duration, Vec2(start.x, targetY)), then(std::move(next))}));
}

void PlayScene::dashAway() {
  const float W = winSize.width, H = winSize.height;
  runAction(Sequence::create({Delay::create(0.3), then([this] { app->playSe("escape.ogg"); })}));
  // The second leg drops him to 220 below the middle of the stage (80 - 300), and only then is the
  // text drawn.
  hero()->runAction(
      Sequence::create({MoveTo::create(0.3, _getCharaPosiotion(kCharaCenter)),
                        MoveTo::create(0.2, Vec2(W / 2, H / 2 + 80 - 300)), then(drawQuizStep())}));
}

bool PlayScene::blowAway(const std::string& newPicture, float dx, float dy,
                         const std::string& picture) {
  app->playSe("near.ogg");
  Sprite* prop = propOrReport(kPropTag, "the prop to blow away");
  if (!prop) {
    _charaOutRotation(0.4f, picture);
    drawQuiz();
    return true;
  }
  // An empty name keeps the picture the prop already has.
  if (!newPicture.empty()) prop->setTexture(newPicture);
  // The end point is worked out from where the prop stands now, so a move still running on it
  // would not be allowed for.
  prop->runAction(Sequence::create(
      {Spawn::create(
           {MoveTo::create(0.5, Vec2(prop->getPositionX() + dx, prop->getPositionY() + dy)),
            ScaleTo::create(0.5, 3.0f)}),
       then(drawQuizStep())}));
  _charaOutRotation(0.4f, picture);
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
  // Only x is driven; the figure keeps its height and stops 70 right of the centre.
  figure->runAction(Sequence::create(
      {EaseBackIn::create(MoveTo::create(0.2, Vec2(W / 2 + 70, figure->getPositionY()))),
       then(drawQuizStep())}));
  hero()->runAction(
      Sequence::create({Delay::create(0.2), MoveTo::create(0.2, Vec2(hx() + 200, hy()))}));
  return true;
}

void PlayScene::changeOfClothes(float duration, const std::string& picture, Step extra, Step next) {
  // The same duration serves the way down and the way back, so the change takes about twice that
  // before next runs. The optional extra step runs while he is below, after his new picture is set
  // and before he returns.
  _charaOutBottom(duration, then([this, duration, picture, extra, next] {
                    app->playSe("gasa_fuku.ogg");
                    heroImage(picture);
                    if (extra) extra();
                    _charaIn(duration, then(next));
                  }));
}
