/*
 * Plays an ending as a chain of timed phases: a picture with text scrolling through a clipped
 * window, a black curtain, a slide show beside the rising staff roll, and two closing pictures.
 * init() builds the first phase, onEnter() starts the clock, and each later phase is set off by a
 * delayed callback from the one before. The slides run in their own loop, which the roll does not
 * wait for. Until finWaiting is set, a held touch speeds up the shared scheduler; after that a
 * touch leads out of the scene.
 */
#include "scenes/EndingScene.h"

#include "app/SelfVoicing.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/base/StringFormat.h"
#include "engine/base/Trace.h"
#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "engine/platform/audio/AudioEngine.h"
#include "engine/platform/files/FileUtils.h"
#include "engine/runtime/Director.h"
#include "native/CommonNative.h"

using namespace engine;

namespace {

constexpr const char* kLogTag = "EndingScene";
constexpr const char* kMusic = "ending.mp3";
constexpr const char* kTextsFile = "ending.plist";
constexpr const char* kFont = EndingScene::kTextFont;
constexpr float kStaffRollSize = 12.0f;
// On a 480-high screen the text window sits this much lower, and the staff roll starts and
// ends this much further out.
constexpr float kShortScreenShift = 44.0f;
// Far enough below (and above) the screen that the rising pictures start and end unseen.
constexpr float kOffScreenMargin = 300.0f;

// Timeline, in seconds at normal speed.
constexpr double kTextScrollSeconds = 14.0;
constexpr float kTextScrollEndY = 400.0f;
// The curtain is fully black at 13 + 1 = 14 s, just as the text stops scrolling; the staff roll
// phase starts half a second later.
constexpr double kCurtainDelay = 13.0;
constexpr double kCurtainSeconds = 1.0;
constexpr double kStaffRollDelay = 14.5;
constexpr double kStaffRollPause = 1.0;
constexpr double kStaffRollSeconds = 31.0;
// One slide takes 0.5 + 2 + 0.5 + 1 = 4 s from the start of its fade-in to the start of the next.
constexpr double kThumbFadeSeconds = 0.5;
constexpr double kThumbHoldSeconds = 2.0;
constexpr double kThumbGapSeconds = 1.0;
constexpr double kFinRiseDelay = 0.1;
constexpr double kFinRiseSeconds = 8.0;
// Counted from playVelmora(): the last picture sets off at 5.5 s and rests at 8.0 s, just before
// the first one ends its move at 8.1 s. playVelmora() itself comes 14.5 + 1 + 31 + 1 = 47.5 s
// after onEnter(), so a touch can lead on from about 55.5 s at normal speed.
constexpr double kVelmoraDelay = 5.5;
constexpr double kVelmoraRiseSeconds = 2.5;
constexpr double kVelmoraFadeSeconds = 0.5;

// The cast, in order, joined with nothing between the pieces. "　" is U+3000.
constexpr const char* kStaffRoll[] = {
    "【CAST】\n　\n",
    "主演：亜玉丸男\n",
    "　\n■家\n　\n",
    "荒々しい猛犬\n",
    "　\n■立川\n　\n",
    "有象無象の人ごみ\n",
    "座らないおばあさん\n",
    "　\n■新宿\n　\n",
    "通りすがりのプロレスラー\n",
    "ティッシュ配りマンズ\n",
    "メイドの舞ちゃん\n",
    "　\n■渋谷\n　\n",
    "髪を束ねた薫さん\n",
    "おまわりの巡さん\n",
    "人相悪いシゲさん\n",
    "キーパーの正木さん\n",
    "　\n■代官山\n　\n",
    "おまわりの安藤さん\n",
    "プロデューサー安倍\n",
    "プロデューサー田中\n",
    "おまわりの軽部さん\n",
    "おまわりの安田さん\n",
    "　\n■横浜\n　\n",
    "謎の男性Bさん\n",
    "未知なる生物鈴木君\n",
    "　\n■東京\n　\n",
    "酒場のマスター（未出演）\n",
    "妖艶なユカさん\n",
    "乾杯ドリーマー\n",
    "　\n■スカイツリー\n　\n",
    "ゾンビたち\n",
    "４階の番人\n",
    "黒いラリアット\n",
    "魔王ポチョムキン\n",
    "　\n■浅草\n　\n",
    "404の女\n",
    "　\n■東京タワー\n　\n",
    "コーンさん（ゆるキャラ）\n",
    "コリンさま\n",
};

void traceLabel(const char* name, const std::string& text) {
  Trace::emit(
      "label",
      {{"scene", Value(EndingScene::kClassName)}, {"name", Value(name)}, {"text", Value(text)}});
}

void setTimeScale(float scale) {
  Director::getInstance()->getScheduler().setTimeScale(scale);
}

}  // namespace

Scene* EndingScene::createScene() {
  return wrapInScene(makeAutoreleased<EndingScene>(), kClassName);
}

std::string EndingScene::staffRollText() {
  std::string text;
  for (const char* piece : kStaffRoll)
    text += piece;
  return text;
}

// The last slide is the same in both series; before it a series takes the even or the odd numbers,
// so counter 3 gives picture 6 or 7. The counter is expected to run from 0 to kThumbnailCount - 1;
// nextThumImage() stops beyond that.
int EndingScene::thumbnailNumber(int counter, bool evenSeries) {
  if (counter == kThumbnailCount - 1) return kLastThumbnail;
  return evenSeries ? counter * 2 : counter * 2 + 1;
}

bool EndingScene::init() {
  setName(kClassName);
  if (!AbstractScene::init()) return false;
  if (!app) {
    ENGINE_LOGE(kLogTag, "no application object: the ending cannot be built");
    return false;
  }
  finWaiting = false;
  AudioEngine::getInstance()->preloadBackgroundMusic(kMusic);

  const float w = winSize.width, h = winSize.height;
  const float cx = w * 0.5f, cy = h * 0.5f;

  addChild(ColorLayer::create(Color4B(0, 0, 0, 255), w, h), 0);

  // The value of currentEnding picks both the picture and the text: 3 would load ending_3.png and
  // entry 3, counted from 0, of the text list.
  Sprite* picture =
      Sprite::create(stringFormat("ending_%d.png", static_cast<int>(app->currentEnding)));
  picture->setPosition(cx, cy);
  addChild(picture, 0);

  const std::string text = endingText();
  endingLabel = Label::createWithSystemFont(
      text, kFont, kEndingTextSize, Size(w - 2 * kEndingTextSideMargin, kEndingTextAreaHeight),
      TextHAlignment::Center, TextVAlignment::Center);
  endingLabel->setTextColor(Color3B::white());

  // The stencil's lower-left corner is the window's origin.
  textWindow =
      ClippingNode::create(ColorLayer::create(Color4B(0, 0, 0, 255), w, kTextWindowHeight));
  textWindow->addChild(endingLabel.get());
  // The label's position is relative to the window. On a 480-high screen the window sits at -44
  // and the label starts at -284 inside it, which is -328 on the screen.
  const float shift = isTall() ? 0.0f : kShortScreenShift;
  textWindow->setPosition(0, -shift);
  // The text starts wholly below the window and scrolls up through it.
  endingLabel->setPosition(cx, -240 - shift);
  addChild(textWindow.get(), 0);
  traceLabel("ending_text", text);
  return true;
}

std::string EndingScene::endingText() const {
  const ValueArray texts = FileUtils::getInstance()->readArrayFromPlist(kTextsFile);
  const auto index = static_cast<size_t>(app->currentEnding);
  // The size is tested before the entry is read, and the cast above turns a negative value into a
  // huge index that fails the same test. An empty result is accepted: init() builds the label all
  // the same.
  if (index >= texts.size() || !texts[index].isString()) {
    ENGINE_LOGW(kLogTag, "%s has no text for ending %zu (%zu entries): the picture shows alone",
                kTextsFile, index, texts.size());
    return std::string();
  }
  return texts[index].asString();
}

void EndingScene::onEnter() {
  AbstractScene::onEnter();
  self_voicing::say(endingLabel->getString());
  app->playBgm(kMusic, false);

  endingLabel->runAction(
      MoveTo::create(kTextScrollSeconds, Vec2(endingLabel->getPositionX(), kTextScrollEndY)));

  // Above everything built so far; the staff roll and the pictures after it come on top.
  ColorLayer* curtain = ColorLayer::create(Color4B(0, 0, 0, 0), winSize.width, winSize.height);
  addChild(curtain, 0);
  curtain->runAction(
      Sequence::create({Delay::create(kCurtainDelay), FadeIn::create(kCurtainSeconds)}));

  runAction(Sequence::create(
      {Delay::create(kStaffRollDelay), CallFunc::create([this] { doStaffRole(); })}));

  TouchListener* listener = TouchListener::create();
  listener->onTouchBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
  listener->onTouchMoved = [this](const Touch& touch) { onTouchMoved(touch); };
  listener->onTouchEnded = [this](const Touch& touch) { onTouchEnded(touch); };
  listener->onTouchCancelled = [this](const Touch& touch) { onTouchCancelled(touch); };
  addTouchListener(listener);
  addKeys();

  const std::string ending = GameApp::getEndingSituation(app->currentEnding);
  CommonNative::trackView(stringFormat("ending_imp_%s", ending.c_str()).c_str());
  CommonNative::trackMbgad("ending_imp", "situation", ending.c_str());
}

void EndingScene::onExit() {
  AbstractScene::onExit();
  AudioEngine::getInstance()->stopBackgroundMusic();
  // The time scale belongs to the director's scheduler and would outlast this scene if it were
  // left with a finger still down.
  setTimeScale(1.0f);
}

// ---- touches ----

bool EndingScene::onTouchBegan(const Touch&) {
  // While the show runs, a touch only speeds it up: no phase is skipped. finWaiting is set when
  // the last picture reaches the centre, so a finger held across that moment does not lead on; it
  // takes a new touch.
  if (!finWaiting) {
    setTimeScale(kFastForward);
    return true;
  }
  AudioEngine::getInstance()->stopBackgroundMusic();
  // With everything cleared the true end is shown at once; otherwise the last picture fades out
  // first and showShare() goes on from there.
  if (app->isAllCleared()) {
    app->showTrueEnd();
  } else {
    hideFin();
  }
  return true;
}

void EndingScene::onTouchMoved(const Touch&) {}

void EndingScene::onTouchEnded(const Touch&) {
  setTimeScale(1.0f);
}

void EndingScene::onTouchCancelled(const Touch&) {
  // A cancelled finger (a scene change, a lost touch) must not leave the game at ten times.
  setTimeScale(1.0f);
}

void EndingScene::addKeys() {
  // Space and Return are a finger: held, they fast-forward, and on the waiting picture they
  // lead on; any other key is a tap there.
  auto down = [this] { onTouchBegan(Touch()); };
  auto up = [this] { onTouchEnded(Touch()); };
  keys()->bindKey(Key::Space, down, up);
  keys()->bindKey(Key::Return, down, up);
  // Other keys have no release bound here, so nothing would end a fast-forward begun by one; they
  // count only once the picture waits.
  keys()->setOtherKeys([this](const KeyEvent&) {
    if (finWaiting) onTouchBegan(Touch());
  });
}

// ---- the phases ----

void EndingScene::doStaffRole() {
  const float w = winSize.width;
  // nextThumImage() adds one before it uses the counter, so -1 makes the first slide number 0. The
  // random draw below settles the series for the whole show.
  thumCounter = -1;
  thumEvenSeries = engine::Random48::shared().next() % 2 == 1;

  Sprite* thumbnail = Sprite::create("thum_0.png");
  thumbnail->setOpacity(0);
  thumbnail->setTag(kThumbnailTag);
  // The centre is fixed here from the width of thum_0.png, and later slides only change the
  // texture at the same spot. A picture 100 wide has its centre at 60, which leaves 10 free at the
  // left.
  thumbnail->setPosition(thumbnail->getContentSize().width * 0.5f + 10, winSize.height * 0.5f);
  addChild(thumbnail, 0);

  const std::string text = staffRollText();
  staffRollLabel = Label::createWithSystemFont(text, kFont, kStaffRollSize, Size(w * 0.5f, 0),
                                               TextHAlignment::Left, TextVAlignment::Center);
  staffRollLabel->setTextColor(Color3B::white());
  // Just below the bottom edge, over the right half of the screen shifted 10 to the right.
  const float halfHeight = staffRollLabel->getContentSize().height * 0.5f;
  const float shift = isTall() ? 0.0f : kShortScreenShift;
  staffRollLabel->setPosition(w * 0.5f + w * 0.25f + 10, -shift - halfHeight);
  addChild(staffRollLabel.get(), 0);
  traceLabel("staff_roll", text);

  nextThumImage();
  runAction(Sequence::create(
      {Delay::create(kStaffRollPause), CallFunc::create([this] { playStaffRole(); })}));
}

void EndingScene::nextThumImage() {
  ++thumCounter;
  if (thumCounter >= kThumbnailCount) return;  // the last slide stays faded out
  // The sprite is looked up by its tag for each slide. If it is gone only the slide show ends; the
  // roll and the closing pictures still come.
  auto* thumbnail = dynamic_cast<Sprite*>(getChildByTag(kThumbnailTag));
  if (!thumbnail) {
    ENGINE_LOGW(kLogTag, "the slide show has lost its thumbnail; it stops at slide %d",
                thumCounter);
    return;
  }
  thumbnail->setTexture(stringFormat("thum_%d.png", thumbnailNumber(thumCounter, thumEvenSeries)));
  thumbnail->setOpacity(0);
  thumbnail->runAction(
      Sequence::create({FadeIn::create(kThumbFadeSeconds), Delay::create(kThumbHoldSeconds),
                        FadeOut::create(kThumbFadeSeconds), Delay::create(kThumbGapSeconds),
                        CallFunc::create([this] { nextThumImage(); })}));
}

void EndingScene::playStaffRole() {
  // Just above the top edge: on both screen heights the roll travels 568 plus its height.
  const float halfHeight = staffRollLabel->getContentSize().height * 0.5f;
  const float shift = isTall() ? 0.0f : kShortScreenShift;
  // For a label 1000 high on a 480-high screen the centre goes from -544 to 480 + 44 + 500 = 1024,
  // a way of 1568; the 568 is 480 + 2 * 44.
  const Vec2 top(staffRollLabel->getPositionX(), winSize.height + shift + halfHeight);
  staffRollLabel->runAction(
      Sequence::create({MoveTo::create(kStaffRollSeconds, top), Delay::create(kStaffRollPause),
                        CallFunc::create([this] { playVelmora(); })}));
}

void EndingScene::playVelmora() {
  // The member keeps the label alive: this runs inside the label's own action.
  removeChild(staffRollLabel.get(), true);

  const float cx = winSize.width * 0.5f, cy = winSize.height * 0.5f;
  Sprite* fin = Sprite::create("ending_fin.png");
  const float halfHeight = fin->getContentSize().height * 0.5f;
  // The top edge starts at cy - 300 whatever the picture's height, e.g. at -16 on a 568-high
  // screen, just out of sight.
  fin->setPosition(cx, cy - (halfHeight + kOffScreenMargin));
  addChild(fin, 0);
  fin->runAction(Sequence::create(
      {Delay::create(kFinRiseDelay),
       MoveTo::create(kFinRiseSeconds, Vec2(cx, winSize.height + halfHeight + kOffScreenMargin))}));

  runAction(
      Sequence::create({Delay::create(kVelmoraDelay), CallFunc::create([this] { playFin(); })}));
}

void EndingScene::playFin() {
  const float cx = winSize.width * 0.5f, cy = winSize.height * 0.5f;
  Sprite* velmora = Sprite::create("ending_velmora.png");
  velmora->setTag(kFinalPictureTag);
  const float halfHeight = velmora->getContentSize().height * 0.5f;
  velmora->setPosition(cx, cy - (halfHeight + kOffScreenMargin));
  addChild(velmora, 0);
  velmora->runAction(Sequence::create({MoveTo::create(kVelmoraRiseSeconds, Vec2(cx, cy)),
                                       CallFunc::create([this] { finWaiting = true; })}));
}

void EndingScene::hideFin() {
  Node* velmora = getChildByTag(kFinalPictureTag);
  // Without the picture nothing follows, because the way on hangs on the end of its fade.
  if (!velmora) return;
  velmora->runAction(Sequence::create(
      {FadeOut::create(kVelmoraFadeSeconds), CallFunc::create([this] { showShare(); })}));
}

void EndingScene::showShare() {
  app->showFin();
}
