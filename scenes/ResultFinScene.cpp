/*
 * Fills in the shared result screen for a finished ending. init() lets the base build the screen
 * first, then picks the message and rearranges the base's buttons. onEnter() adds the looping hero
 * and reports which ending was reached. `app->currentEnding` drives both that report and the
 * shared picture, so it must still hold the ending just played while this screen is up.
 */
#include "scenes/ResultFinScene.h"

#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/StringFormat.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "native/CommonNative.h"

using namespace engine;

namespace {

constexpr const char* kScreen = "fin";

const std::vector<std::string>& walkFrames() {
  static const std::vector<std::string> frames = {"logo_walk_0.png", "logo_walk_1.png",
                                                  "logo_walk_2.png", "logo_walk_3.png"};
  return frames;
}

}  // namespace

Scene* ResultFinScene::createScene() {
  return wrapInScene(makeAutoreleased<ResultFinScene>(), kClassName);
}

bool ResultFinScene::init() {
  setName(kClassName);
  if (!AbstractResultScene::init()) return false;
  setMessage(app->isAllCleared() ? kAllClearedMessage : kMoreEndingsMessage);
  // An ending has nothing to retry: the way out is the title alone, in the middle.
  retryButton->setVisible(false);
  titleButton->setPositionX(winSize.width * 0.5f);
  addPromotionBanner();
  return true;
}

void ResultFinScene::onEnter() {
  AbstractResultScene::onEnter();
  // The frames must be in the cache before the sprite and the animation look them up by name.
  SpriteFrameCache::instance().addSpriteFramesWithFile("logo_walk.plist");
  Sprite* logo = Sprite::createWithSpriteFrameName(walkFrames().front());
  logo->setName("result_logo");
  logo->setPosition(winSize.width * 0.5f, winSize.height * 0.5f + kLogoRise);
  addChild(logo, 0);
  logo->runAction(RepeatForever::create(
      Animate::create(Animation::createWithFrameNames(walkFrames(), kLogoFrameSeconds))));

  const std::string ending = GameApp::getEndingSituation(app->currentEnding);
  // The ending is part of the event name here, while the next call sends it as a parameter. The
  // formatted temporary lives until the call returns, so its c_str() is valid throughout it.
  CommonNative::trackView(stringFormat("fin_imp_%s", ending.c_str()).c_str());
  CommonNative::trackMbgad("fin_imp", "situation", ending.c_str());
}

// Ending value 3, for example, gives "sns_ending_3.png".
std::string ResultFinScene::shareImage() const {
  return stringFormat("sns_ending_%d.png", static_cast<int>(app->currentEnding));
}

// Records the tap under this screen's name, then leaves the action itself to the base class.
void ResultFinScene::onClickGf() {
  trackTap(kScreen, "gamefeat");
  AbstractResultScene::onClickGf();
}

void ResultFinScene::onClickPf() {
  trackTap(kScreen, "platform");
  AbstractResultScene::onClickPf();
}

void ResultFinScene::onClickTw() {
  share(kScreen, "twitter", &CommonNative::postTwitterWithImage, shareImage());
}

void ResultFinScene::onClickFb() {
  share(kScreen, "facebook", &CommonNative::postFacebookWithImage, shareImage());
}

void ResultFinScene::onClickLine() {
  share(kScreen, "line", &CommonNative::postLineWithImage, shareImage());
}
