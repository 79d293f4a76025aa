// The situation title card, every situation's opening (page 99) and the situation change
// (page 0 of every situation but start).

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Trace.h"
#include "engine/core/Label.h"
#include "play/PlayScene.h"
#include "widgets/ComfortStyle.h"

using namespace engine;

namespace {

// The hero picture a situation starts with, after its card.
const char* openingPicture(Situation s) {
  // The same choice as the switch in changeSituation, but made for every opening. Start also falls
  // to chara_1.png here, though openSituation deals with Start before it asks.
  return (s == Situation::Tokyo || s == Situation::SkyTree) ? "chara_6.png" : "chara_1.png";
}

// In these two situations companionEnters puts a figure beside the hero.
bool hasCompanion(Situation s) {
  return s == Situation::Asakusa || s == Situation::SkyTree;
}

}  // namespace

// Lays a white card over the scene picture, shows the text after 1.0 s and runs `callback` after a
// further `duration` seconds; 2.0f gives the call-back at 3.0 s. With `fade` the card starts
// transparent and uses that first second to turn white, otherwise it is white at once.
void PlayScene::_showTitle(const std::string& text, Action* callback, bool fade, float duration) {
  // Also clears away the faded-out card that _hideTitle leaves behind, so the tag leads to the
  // newest card.
  removeChildByTag(kTitleCardTag, true);
  const Size size = bgSprite->getContentSize();
  ColorLayer* card =
      ColorLayer::create(Color4B(255, 255, 255, fade ? 0 : 255), size.width, size.height);
  // From the middle of the picture to its lower left corner: a 640 x 960 picture centred on (320,
  // 480) puts the card at (0, 0).
  card->setPosition(bgSprite->getPositionX() - size.width / 2,
                    bgSprite->getPositionY() - size.height / 2);
  Label* title = Label::createWithSystemFont(text, "Arial Bold", 16, size, TextHAlignment::Center,
                                             TextVAlignment::Center);
  title->setTextColor(
      comfort_style::textColour(widget_style::kTextBlue, app->getComfort(Comfort::HighContrast)));
  title->setPosition(size.width / 2, size.height / 2);
  title->setVisible(false);
  card->addChild(title, 0, kTitleTextTag);
  addChild(card, kStageZ, kTitleCardTag);

  // Held, not pointed at: with no fade the step runs on the scene, and a newer card may have
  // replaced this one by then.
  auto showText = [card = RefPtr<Node>(card), text] {
    // The label may be gone already, since _hideTitle strips the card of its children.
    if (Node* label = card->getChildByTag(kTitleTextTag)) label->setVisible(true);
    Trace::emit("title", {{"text", Value(text)}});
  };
  std::vector<Action*> steps;
  Node* runner = this;
  if (fade) {
    steps.push_back(FadeIn::create(1.0));
    // The steps now belong to the card: if a newer card replaces it, they stop and `callback` does
    // not run. Without the fade they belong to the scene and go on.
    runner = card;
  } else {
    steps.push_back(Delay::create(1.0));
  }
  steps.push_back(CallFunc::create(showText));
  steps.push_back(Delay::create(duration));
  if (callback) steps.push_back(callback);
  runner->runAction(Sequence::createWithActions(steps));
}

// Fades the card out in 1.0 s, then runs `callback`. The card stays in the scene, transparent,
// until the next _showTitle removes it.
void PlayScene::_hideTitle(Action* callback) {
  Node* card = getChildByTag(kTitleCardTag);
  // Without a card there is nothing to wait for, but the call-back must still run or the story
  // would stop here.
  if (!card) {
    if (callback) runAction(callback);
    return;
  }
  // The text vanishes at once; only the white layer fades.
  card->removeAllChildrenWithCleanup(true);
  std::vector<Action*> steps = {FadeOut::create(1.0)};
  if (callback) steps.push_back(callback);
  card->runAction(Sequence::createWithActions(steps));
}

// Slides the companion in from the left in 0.3 s, stopping 80 or 70 left of the centre, then runs
// `arrived`. Any situation but Asakusa gets the second picture, so callers ask hasCompanion first.
void PlayScene::companionEnters(Situation situation, Step arrived) {
  const float cx = winSize.width * 0.5f, cy = winSize.height * 0.5f;
  const bool foreigner = situation == Situation::Asakusa;
  Sprite* companion = Sprite::create(foreigner ? "item_ijin.png" : "item_zonbi.png");
  companion->setPosition(cx - 300, cy + 80);
  companion->setScale(foreigner ? 0.8f : 0.7f);
  // Later pages find the figure by this tag through propOrReport.
  companion->setTag(kPropTag);
  // Refresh the item node before this call, not after it, or the companion goes with the old
  // props.
  items()->addChild(companion);
  companion->runAction(
      Sequence::create({MoveTo::create(0.3, Vec2(foreigner ? cx - 80 : cx - 70, cy + 80)),
                        then(std::move(arrived))}));
}

// Shows the card for 3.0 s, fades it in 1.0 s, and at 4.0 s brings on the hero.
bool PlayScene::openSituation(Situation situation) {
  const float cx = winSize.width * 0.5f;
  if (situation != Situation::Start) {
    _refreshItemNode(2);
    hero()->setPosition(_getCharaPosiotion(kCharaOffRight));
  }
  // Runs long after this method has returned, so it holds copies of `situation` and `cx`.
  const Step afterCard = [this, situation, cx] {
    if (situation == Situation::Start) {
      heroImage("chara_0.png");
      hero()->setPosition(cx, 0);
      drawQuiz();
      return;
    }
    if (situation == Situation::SkyTree) app->playSe("get.ogg");
    heroImage(openingPicture(situation));
    // Companion and hero come in together, and each sets the text on arrival: at 0.3 s and again
    // at 0.6 s, as moveHero adds 0.2 s to the walk.
    if (hasCompanion(situation)) companionEnters(situation, drawQuizStep());
    _charaIn(0.4f, then(drawQuizStep()));
  };
  _showTitle(GameApp::getSituationTitle(static_cast<int>(situation)),
             then([this, afterCard] { _hideTitle(then(afterCard)); }), false, 2.0f);
  return true;
}

// Hero out by 1.0 s, card until 3.0 s, faded by 4.0 s, hero back at 4.6 s. Each stage starts the
// next from its call-back.
bool PlayScene::changeSituation(Situation situation, Step arrived) {
  app->playSe("change.ogg");
  if (situation == Situation::Shinjuku || situation == Situation::Shibuya) heroImage("chara_1.png");
  const std::string title = GameApp::getSituationTitle(static_cast<int>(situation));
  _charaOutLeft(0.8f, then([this, situation, title, arrived] {
                  _showTitle(title, then([this, situation, arrived] {
                               // The card is fully white by now, so hero, props and picture are
                               // exchanged behind it.
                               hero()->setPosition(_getCharaPosiotion(kCharaOffRight));
                               _refreshItemNode(2);
                               reDrawBg();
                               switch (situation) {
                                 case Situation::Tokyo:
                                 case Situation::SkyTree:
                                   heroImage("chara_6.png");
                                   break;
                                 case Situation::Asakusa:
                                 case Situation::Daikanyama:
                                 case Situation::Yokohama:
                                 case Situation::TokyoTower:
                                   heroImage("chara_1.png");
                                   break;
                                 default:
                                   break;  // tachikawa, shinjuku and shibuya keep theirs
                               }
                               _hideTitle(then([this, situation, arrived] {
                                 _charaIn(0.4f, then([this, situation, arrived] {
                                            // A given `arrived` replaces the whole ending: no
                                            // companion, no sound and no text unless it brings
                                            // them itself.
                                            if (arrived) {
                                              arrived();
                                              return;
                                            }
                                            if (!hasCompanion(situation)) {
                                              drawQuiz();
                                              return;
                                            }
                                            if (situation == Situation::SkyTree)
                                              app->playSe("get.ogg");
                                            // Unlike in openSituation, the companion waits for the
                                            // hero to arrive, and the text comes once, 0.3 s
                                            // later.
                                            companionEnters(situation, drawQuizStep());
                                          }));
                               }));
                             }),
                             true, 1.0f);
                }));
  // The picture was already redrawn above; openSituation, which does not call reDrawBg, returns
  // true.
  return false;
}

// Start alone keeps its item node and has no walk: the hero appears at the bottom centre with the
// text at 4.0 s.
bool PlayScene::_drawSituation_start_begin() {
  return openSituation(Situation::Start);
}
bool PlayScene::_drawSituation_tachikawa_begin() {
  return openSituation(Situation::Tachikawa);
}
bool PlayScene::_drawSituation_shinjuku_begin() {
  return openSituation(Situation::Shinjuku);
}
bool PlayScene::_drawSituation_shibuya_begin() {
  return openSituation(Situation::Shibuya);
}
bool PlayScene::_drawSituation_daikanyama_begin() {
  return openSituation(Situation::Daikanyama);
}
bool PlayScene::_drawSituation_yokohama_begin() {
  return openSituation(Situation::Yokohama);
}
bool PlayScene::_drawSituation_tokyo_begin() {
  return openSituation(Situation::Tokyo);
}
bool PlayScene::_drawSituation_tokyo_tower_begin() {
  return openSituation(Situation::TokyoTower);
}
bool PlayScene::_drawSituation_asakusa_begin() {
  return openSituation(Situation::Asakusa);
}
bool PlayScene::_drawSituation_sky_tree_begin() {
  return openSituation(Situation::SkyTree);
}

// Page 0 hands over no `arrived`, so changeSituation ends with its own text or companion.
bool PlayScene::_drawSituation_tachikawa_0() {
  return changeSituation(Situation::Tachikawa);
}
bool PlayScene::_drawSituation_shinjuku_0() {
  return changeSituation(Situation::Shinjuku);
}
bool PlayScene::_drawSituation_shibuya_0() {
  return changeSituation(Situation::Shibuya);
}
bool PlayScene::_drawSituation_daikanyama_0() {
  return changeSituation(Situation::Daikanyama);
}
bool PlayScene::_drawSituation_yokohama_0() {
  return changeSituation(Situation::Yokohama);
}
bool PlayScene::_drawSituation_tokyo_0() {
  return changeSituation(Situation::Tokyo);
}
bool PlayScene::_drawSituation_tokyo_tower_0() {
  return changeSituation(Situation::TokyoTower);
}
bool PlayScene::_drawSituation_asakusa_0() {
  return changeSituation(Situation::Asakusa);
}
// The sound plays at 4.6 s, when the hero stands, and the text follows the companion at 4.9 s.
bool PlayScene::_drawSituation_sky_tree_0() {
  return changeSituation(Situation::SkyTree);
}
