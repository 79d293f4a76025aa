// What the page routines do to the whole stage and its pacing: the colour interlude that
// hides the stage while it changes, trembling, and the pause before the page text.

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "play/PlayScene.h"

using namespace engine;

void PlayScene::fadeInterlude(const FadeInterlude& interlude, Step end) {
  app->playSe(interlude.sound);
  const Size size = bgSprite->getContentSize();
  ColorLayer* layer = ColorLayer::create(Color4B(interlude.colour, 0), size.width, size.height);
  layer->setPosition(bgSprite->getPositionX() - size.width / 2,
                     bgSprite->getPositionY() - size.height / 2);
  addChild(layer, kStageZ);
  const unsigned long page = pageSerial_;
  layer->runAction(Sequence::create({FadeIn::create(1.0), then([middle = interlude.middle] {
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

void PlayScene::tremble(Node* sprite) {
  constexpr int kTrembleAction = 7001;
  // A sprite that trembles already keeps its tremble: a second one would start from wherever
  // the first has it mid-shake and let it drift up.
  if (!sprite || sprite->getActionByTag(kTrembleAction)) return;
  const Vec2 at = sprite->getPosition();
  Action* shake = RepeatForever::create(
      Sequence::create({MoveTo::create(0.05, Vec2(at.x, at.y + 5)), MoveTo::create(0.05, at)}));
  shake->setTag(kTrembleAction);
  sprite->runAction(shake);
}

void PlayScene::delayedPageText(float wait) {
  runAction(Sequence::create({Delay::create(wait), then(drawQuizStep())}));
}
