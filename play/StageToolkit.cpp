// The stage toolkit: the hero's positions and moves, knock-over and arrest, the scene
// picture, and the container of a page's props.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/StringFormat.h"
#include "play/PlayScene.h"

using namespace engine;

Vec2 PlayScene::_getCharaPosiotion(int position) const {
  const float W = winSize.width, H = winSize.height;
  const float cx = W * 0.5f, cy = H * 0.5f;
  switch (position) {
    case kCharaCenter:
      return Vec2(cx, cy + 80);
    case kCharaOffLeft:
      return Vec2(hx() - 350, cy + 80);
    case kCharaOffRight:
      return Vec2(W + hero()->getContentSize().width / 2, cy + 80);
    case kCharaBottom:
      return Vec2(cx + 100, 0);
    case kCharaStand:
      return Vec2(cx + 80, cy + 80);
    default:
      return Vec2(0, 0);
  }
}

void PlayScene::moveHero(float duration, const Vec2& target, Action* callback) {
  // A later move runs alongside an earlier one; callers wait for the call-back.
  std::vector<Action*> steps = {MoveTo::create(duration, target), Delay::create(0.2)};
  if (callback) steps.push_back(callback);
  hero()->runAction(Sequence::createWithActions(steps));
}

void PlayScene::_charaIn(float duration, Action* callback) {
  moveHero(duration, _getCharaPosiotion(kCharaStand), callback);
}

void PlayScene::_charaOutLeft(float duration, Action* callback) {
  moveHero(duration, _getCharaPosiotion(kCharaOffLeft), callback);
}

void PlayScene::_charaOutBottom(float duration, Action* callback) {
  moveHero(duration, _getCharaPosiotion(kCharaBottom), callback);
}

void PlayScene::_charaOutRotation(float duration, const std::string& picture) {
  heroImage(picture);
  const Vec2 from = hero()->getPosition();
  const Vec2 fallen(from.x + 100, from.y - 150);
  hero()->runAction(
      Spawn::create({RotateTo::create(duration, 90), MoveTo::create(duration, fallen)}));
  // The blood lies on the scene itself, so no refresh of the props takes it away.
  Sprite* blood = Sprite::create("item_chi.png");
  blood->setPosition(from.x - 80, from.y + 20);
  addChild(blood, kStageZ);
  blood->runAction(
      Spawn::create({RotateTo::create(duration, 90), MoveTo::create(duration, fallen)}));
}

void PlayScene::_charaArrested(const std::string& picture) {
  const float cx = winSize.width * 0.5f, cy = winSize.height * 0.5f;
  Sprite* police = Sprite::create("item_police.png");
  police->setPosition(-police->getContentSize().width, cy + 80);
  police->setScale(0.8f);
  police->setTag(kSecondPropTag);
  items()->addChild(police);
  police->runAction(Sequence::create(
      {MoveTo::create(0.5, Vec2(cx - 60, cy + 80)), Delay::create(0.5),
       then([this, police, picture] {
         heroImage(picture);
         police->setScale(-0.8f, 0.8f);
         app->playSe("police.ogg");
         police->runAction(
             MoveTo::create(0.8, Vec2(police->getPositionX() - 200, police->getPositionY())));
         hero()->runAction(
             Sequence::create({MoveTo::create(0.8, Vec2(hx() - 200, hy())), then(drawQuizStep())}));
       })}));
}

void PlayScene::reDrawBg() {
  if (!quizData) return;
  // A place that is no place key never becomes a file name: the page has no picture, as if
  // its picture were missing (the reader has said so).
  const std::string picture = quizData->placePicture();
  if (picture.empty()) {
    bgSprite->setSpriteFrame(nullptr);
  } else {
    bgSprite->setTexture(picture);
  }
}

void PlayScene::_refreshItemNode(int z) {
  if (itemNode) {
    itemNode->removeAllChildrenWithCleanup(true);
    removeChild(itemNode.get(), true);
  }
  itemNode = Node::create();
  itemNode->setAnchorPoint(Vec2(0, 0));
  itemNode->setPosition(0, 0);
  addChild(itemNode.get(), z);
}
