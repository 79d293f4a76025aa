/*
 * Plays a timed opening and then waits for one tap. init() places the pictures in their starting
 * positions, onEnter() reports the view and schedules closeIn(), and closeIn() moves the halves
 * and ends the hero's action chain with showTextAndButton(). The sprites are kept as members
 * because these later steps act on them. The OK button does not exist until the chain has
 * finished, so the prologue cannot be left through it earlier.
 */
#include "scenes/InitScene.h"

#include "app/SelfVoicing.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/core/Label.h"
#include "engine/core/Layer.h"
#include "native/CommonNative.h"
#include "widgets/UIButtonOption.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "InitScene";
constexpr const char* kSceneName = "InitScene";
// "　" is the ideographic space: the blank line keeps its height.
constexpr const char* kPrologueText =
    "他的名字叫平田真悲剧平男\n圆圆的头就是萌点\n是拥有平凡人生的平凡青年。\n　\n但是某一天\n"
    "他被迫在自己人生的岔路上\n进行二选一\n才能开辟未来。";
constexpr const char* kTextFont = "Arial Rounded MT Bold";
constexpr float kTextSize = 15.0f;
// Short screens have no header, and the lower half starts this much further down.
constexpr float kShortScreenDrop = 44.0f;

}  // namespace

Scene* InitScene::createScene() {
  return wrapInScene(makeAutoreleased<InitScene>(), kSceneName);
}

bool InitScene::init() {
  if (!AbstractScene::init()) return false;
  // The OK handler uses `app` without checking it, so the scene refuses to build without one.
  if (!app) {
    ENGINE_LOGE(kLogTag, "no application object: the prologue cannot be built");
    return false;
  }
  const float w = winSize.width, h = winSize.height;
  const float cx = w * 0.5f, cy = h * 0.5f;
  // Strictly greater: a window exactly 480 high counts as short.
  const bool tall = h > 480;

  if (tall) {
    Sprite* header = Sprite::create("play_header.png");
    header->setPosition(cx, h - 22);
    addChild(header, kHeaderZ);
  }

  ColorLayer* white = ColorLayer::create(Color4B(255, 255, 255, 255), w, h);
  white->setPosition(0, 0);
  addChild(white, 0);

  hero = Sprite::create("init_char.png");
  hero->setPosition(cx, cy + 80);
  // Starts fully transparent; the fade in closeIn() brings him out.
  hero->setOpacity(0);
  addChild(hero.get(), 0);

  // Just below the bottom edge.
  lowerBackground = Sprite::create("init_bg_under.png");
  const float lowerHalfHeight = lowerBackground->getContentSize().height * 0.5f;
  lowerBackground->setPosition(cx, tall ? -lowerHalfHeight : -lowerHalfHeight - kShortScreenDrop);
  addChild(lowerBackground.get(), 0);

  // The upper half starts as far above its resting place as the lower one starts below its own.
  // For a lower picture 300 high in a window 568 high, the lower half goes from -150 to 162, so
  // the rise is 312 and the upper half comes down from 824 to 512. At height 480 the extra 44 puts
  // the start at -194 and the target at 118, which gives 312 again.
  const float rise = (cy - 122) - lowerBackground->getPositionY();
  upperBackground = Sprite::create("init_bg_top.png");
  upperBackground->setPosition(cx, cy + 228 + rise);
  addChild(upperBackground.get(), 0);
  return true;
}

void InitScene::onEnter() {
  AbstractScene::onEnter();
  CommonNative::trackView("prologue_imp");
  CommonNative::trackMbgad("prologue_imp", "", "");
  runAction(
      Sequence::create({Delay::create(kStartDelay), CallFunc::create([this] { closeIn(); })}));
}

void InitScene::onExit() {
  AbstractScene::onExit();
}

// The resting heights, cy - 122 and cy + 228, are also used in init() to work out the starting
// positions; change them in both places or the halves no longer travel equal distances.
void InitScene::closeIn() {
  const float cy = winSize.height * 0.5f;
  lowerBackground->runAction(
      MoveTo::create(kCloseInSeconds, Vec2(lowerBackground->getPositionX(), cy - 122)));
  upperBackground->runAction(
      MoveTo::create(kCloseInSeconds, Vec2(upperBackground->getPositionX(), cy + 228)));
  // Runs alongside the two moves. The fade begins 0.2 s after the halves stop, and the text comes
  // 1.1 s after this call, about 1.6 s after the scene was entered.
  hero->runAction(Sequence::create({Delay::create(kHeroWait), FadeIn::create(kHeroFade),
                                    Delay::create(kHeroRest),
                                    CallFunc::create([this] { showTextAndButton(); })}));
}

void InitScene::showTextAndButton() {
  const float w = winSize.width, h = winSize.height;
  const float cx = w * 0.5f, cy = h * 0.5f;

  Label* text = Label::createWithSystemFont(kPrologueText, kTextFont, kTextSize, Size(w, 180),
                                            TextHAlignment::Center, TextVAlignment::Center);
  text->setTextColor(Color3B::white());
  text->setPosition(cx, cy - 45);
  text->setName("prologue_text");
  addChild(text, 0);
  Trace::emit("label", {{"scene", Value(kSceneName)},
                        {"name", Value(text->getName())},
                        {"text", Value(text->getString())}});
  self_voicing::say(text->getString());

  UIButtonOption* ok = UIButtonOption::create("popup_btn_bg.png", [this](UIButtonOption*) {
    // A second tap during the first one's pulse must not queue a second play scene.
    if (leaving) return;
    leaving = true;
    app->showPlay(Situation::Start);
  });
  if (!ok) {
    ENGINE_LOGE(kLogTag, "the OK button could not be made");
    return;
  }
  ok->setText("OK");
  ok->setPosition(cx, cy - 150);
  addChild(ok, 0);
  // Named once it is on the layer, because a named button reports its state to the trace.
  ok->setName("prologue_ok");
  keys()->addTarget(ok->focusTarget());
}
