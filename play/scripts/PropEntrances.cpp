// Props and figures that the page routines bring onto the stage: sliding in from the left
// edge, walking in, rising from below, and the pair of signs that rises and sinks beside the
// hero; with the look-up of a prop an earlier page left.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "play/PlayScene.h"

using namespace engine;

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

void PlayScene::addProp(Node* sprite, Container container) {
  if (container == Container::ItemNode) {
    items()->addChild(sprite);
  } else {
    addChild(sprite, kStageZ);
  }
}

void PlayScene::edgeEntrance(const EdgeEntrance& entrance, Step next) {
  const float W = winSize.width, H = winSize.height;
  app->playSe("get.ogg");
  if (entrance.refreshFirst) _refreshItemNode(2);
  Sprite* prop = Sprite::create(entrance.picture);
  // Fully beyond the edge whatever its scale: the picture's own width.
  prop->setPosition(-prop->getContentSize().width, H / 2 + entrance.aboveCentre);
  prop->setScale(entrance.scale);
  prop->setTag(kPropTag);
  items()->addChild(prop);
  prop->runAction(Sequence::create(
      {MoveTo::create(0.5, Vec2(W / 2 - entrance.stopLeftOfCentre, H / 2 + entrance.aboveCentre)),
       then(std::move(next))}));
}

void PlayScene::walkerEntrance(const WalkerEntrance& walker, Step next) {
  const float W = winSize.width, H = winSize.height;
  if (!walker.sound.empty()) app->playSe(walker.sound);
  Sprite* figure = Sprite::create(walker.picture);
  figure->setPosition(W / 2 - 300, H / 2 + 80);
  figure->setScale(walker.scale);
  figure->setTag(kPropTag);
  items()->addChild(figure);
  figure->runAction(
      Sequence::create({MoveTo::create(0.3, Vec2(W / 2 - walker.stopLeftOfCentre, H / 2 + 80)),
                        then(std::move(next))}));
}

void PlayScene::popUp(const PopUp& rise, Step next) {
  Sprite* figure = Sprite::create(rise.picture);
  figure->setPosition(rise.from);
  figure->setScale(rise.scale);
  figure->setTag(rise.tag);
  items()->addChild(figure);
  figure->runAction(Sequence::create(
      {MoveTo::create(rise.seconds, Vec2(rise.from.x, rise.toY)), then(std::move(next))}));
}

void PlayScene::signPairRise(const SignPairRise& pair) {
  const float W = winSize.width, H = winSize.height;
  app->playSe("get.ogg");
  const struct {
    const std::string& picture;
    float x;
    int tag;
    bool draws;
  } signs[] = {{pair.leftPicture, W / 2 - 100, kPropTag, pair.textWhenUp != Signs::Right},
               {pair.rightPicture, W / 2 + 100, kSecondPropTag, pair.textWhenUp != Signs::Left}};
  for (const auto& sign : signs) {
    Sprite* sprite = Sprite::create(sign.picture);
    sprite->setPosition(sign.x, H / 2 - 100);
    sprite->setScale(0.8f);
    sprite->setTag(sign.tag);
    items()->addChild(sprite);
    std::vector<Action*> steps = {MoveTo::create(pair.seconds, Vec2(sign.x, pair.toY))};
    if (sign.draws) steps.push_back(then(drawQuizStep()));
    sprite->runAction(Sequence::createWithActions(steps));
  }
  if (pair.textAtOnce) drawQuiz();
}

void PlayScene::signPairSink(Signs which) {
  const float H = winSize.height;
  for (const auto& [wanted, tag] : {std::pair<bool, int>{which != Signs::Right, kPropTag},
                                    {which != Signs::Left, kSecondPropTag}}) {
    if (!wanted) continue;
    if (Node* sign = items()->getChildByTag(tag)) {
      sign->runAction(MoveTo::create(0.3, Vec2(sign->getPositionX(), H / 2 - 100)));
    }
  }
}
