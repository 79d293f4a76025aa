/*
 * Fills in the shared result screen for a game over. init() lets the base build the screen and
 * then sets a message drawn from the shared random generator; onEnter() adds the hero, who falls
 * once and stays down. Taps are recorded under this screen's own name, and the three share buttons
 * send one fixed picture whichever message was drawn.
 */
#include "scenes/ResultGameOverScene.h"

#include <ctime>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/base/Random48.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "native/CommonNative.h"

using namespace engine;

namespace {

constexpr const char* kScreen = "gameover";
constexpr const char* kShareImage = "sns_gameover.png";

// Keep kMessageCount equal to the number of texts: a larger count would leave null entries that
// messageFor() could pick, and a smaller one does not compile.
constexpr const char* kMessages[ResultGameOverScene::kMessageCount] = {
    "GAME OVER\n一瞬间的疏忽死亡了\n \n请再挑战一次吧",
    "GAME OVER\n人生大起大落！\n \n请再挑战一次吧",
    "GAME OVER\n人生就要百折不挠\n \n请再挑战一次吧",
    "GAME OVER\n尝试才能找到最好的人生\n \n请再挑战一次吧",
    "GAME OVER\n明天会更好！\n \n请再挑战一次吧",
    "GAME OVER\n人生会发生什么谁也不知道啊...\n \n请再挑战一次吧",
};

// Seven beats on the standing hero, then his fall; played once, it ends on the last frame.
const std::vector<std::string>& fallFrames() {
  // The standing pose is held by repeating its frame name, so the whole run lasts 11 times
  // kLogoFrameSeconds.
  static const std::vector<std::string> frames = {
      "logo_org_0.png", "logo_org_0.png", "logo_org_0.png", "logo_org_0.png",
      "logo_org_0.png", "logo_org_0.png", "logo_org_0.png", "logo_org_1.png",
      "logo_org_2.png", "logo_org_3.png", "logo_org_4.png"};
  return frames;
}

}  // namespace

Scene* ResultGameOverScene::createScene() {
  return wrapInScene(makeAutoreleased<ResultGameOverScene>(), kClassName);
}

std::string ResultGameOverScene::messageFor(long drawn) {
  // Random48 never answers a negative number; the guard keeps the index sound regardless.
  const long index = ((drawn % kMessageCount) + kMessageCount) % kMessageCount;
  return kMessages[index];
}

bool ResultGameOverScene::init() {
  setName(kClassName);
  if (!AbstractResultScene::init()) return false;
  // Re-seeded on every build: two screens built within one second say the same.
  engine::Random48& random = engine::Random48::shared();
  // Seeding has to come before the draw below. The generator is shared, so later draws from it
  // continue this sequence too.
  random.setSeed(static_cast<long>(std::time(nullptr)));
  setMessage(messageFor(random.next()));
  addPromotionBanner();
  return true;
}

void ResultGameOverScene::onEnter() {
  AbstractResultScene::onEnter();
  // Loaded first, since the sprite and the animation find their frames by name in the cache.
  SpriteFrameCache::instance().addSpriteFramesWithFile("logo_org.plist");
  Sprite* logo = Sprite::createWithSpriteFrameName(fallFrames().front());
  logo->setName("result_logo");
  logo->setPosition(winSize.width * 0.5f, winSize.height * 0.5f + kLogoRise);
  addChild(logo, 0);
  // Not wrapped in a repeat, unlike the walk on the ending screen.
  logo->runAction(
      Animate::create(Animation::createWithFrameNames(fallFrames(), kLogoFrameSeconds)));
}

void ResultGameOverScene::showOverlay() {
  // The countdown decides: one full-screen advertisement every third game over.
  if (app->canShowMbgOverLay()) CommonNative::showOverlay();
}

void ResultGameOverScene::onClickGf() {
  trackTap(kScreen, "gamefeat");
  AbstractResultScene::onClickGf();
}

void ResultGameOverScene::onClickPf() {
  trackTap(kScreen, "platform");
  AbstractResultScene::onClickPf();
}

void ResultGameOverScene::onClickTw() {
  share(kScreen, "twitter", &CommonNative::postTwitterWithImage, kShareImage);
}

void ResultGameOverScene::onClickFb() {
  share(kScreen, "facebook", &CommonNative::postFacebookWithImage, kShareImage);
}

void ResultGameOverScene::onClickLine() {
  share(kScreen, "line", &CommonNative::postLineWithImage, kShareImage);
}
