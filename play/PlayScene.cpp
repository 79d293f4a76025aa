#include "play/PlayScene.h"

#include "app/SelfVoicing.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"
#include "engine/base/Trace.h"
#include "engine/core/Label.h"
#include "engine/core/Menu.h"
#include "engine/core/Touch.h"
#include "engine/platform/audio/AudioEngine.h"
#include "engine/runtime/Director.h"
#include "native/CommonNative.h"
#include "native/Host.h"
#include "play/PlayLayout.h"
#include "widgets/AlertNode.h"
#include "widgets/ComfortStyle.h"

using namespace engine;

namespace {

// Preloaded when the scene is built, in this order, and unloaded when it is destroyed.
constexpr const char* kEffects[] = {
    "attack.ogg",     "bomb.ogg",        "change.ogg",       "escape.ogg", "gameover.ogg",
    "gasa_fuku.ogg",  "gasa_futon.ogg",  "gaya.ogg",         "get.ogg",    "hit.ogg",
    "near.ogg",       "walk.ogg",        "heart.ogg",        "hell.ogg",   "kansen.ogg",
    "lightsaver.ogg", "meido_mousi.ogg", "meido_okaeri.ogg", "pipi.ogg",   "police.ogg",
    "sleep.ogg"};

const Color3B kTextBlue(34, 164, 255);

// A shut option is shown dimmed and ignores taps; the other one and the close button still
// lead on.
constexpr int kOpenOptionOpacity = 255;
constexpr int kShutOptionOpacity = 128;

// The options in the order the player meets them: the left one (key 1) first. A shut one is
// said as such, since pressing it does nothing.
void sayOptions(const QuizData& page, const bool open[2]) {
  const int leftFirst[] = {1, 0};
  for (int key = 0; key < 2; ++key) {
    const int option = leftFirst[key];
    std::string line = std::to_string(key + 1) + "：" + page.optionText[option];
    if (!open[option]) line += "（不能选）";
    self_voicing::say(line);
  }
}

}  // namespace

Scene* PlayScene::createScene() {
  return wrapInScene(makeAutoreleased<PlayScene>(), "PlayScene");
}

PlayScene::~PlayScene() {
  for (const char* effect : kEffects)
    AudioEngine::getInstance()->unloadEffect(effect);
}

bool PlayScene::init() {
  if (!AbstractScene::init()) return false;
  for (const char* effect : kEffects)
    AudioEngine::getInstance()->preloadEffect(effect);

  const float W = winSize.width, H = winSize.height;
  const float cx = W * 0.5f, cy = H * 0.5f;

  bgSprite = Sprite::create("play_bg_home.png");
  bgSprite->setPosition(cx, cy + 110);
  addChild(bgSprite.get(), 1);

  charaSprite = Sprite::create("chara_0.png");
  charaSprite->setPosition(0, 0);
  addChild(charaSprite.get(), kStageZ);

  Sprite* frame = Sprite::create(play_layout::kFramePicture);
  frame->setPosition(cx, cy);
  addChild(frame, kOverlayZ);
  if (H > 480) {
    Sprite* header = Sprite::create("play_header.png");
    header->setPosition(cx, H - 22);
    addChild(header, kOverlayZ);
  }

  closeButton = UIButtonOption::create("play_btn_close.png", [this](UIButtonOption*) {
    // The question comes up at normal speed, and a staging behind it is not hurried.
    askingToQuit_ = true;
    updateStagingSpeed();
    AlertNode* alert = AlertNode::create("结束吗？", "是", "否");
    addChild(alert, kOverlayZ);
    alert->setDelegate(this);
    alert->show();
  });
  closeButton->setPosition(cx + 140, cy + 220);
  closeButton->setName("close");
  addChild(closeButton.get(), kOverlayZ);

  const Vec2 centre(cx, cy);
  quizLabel = Label::createWithSystemFont("", play_layout::kPageTextFont,
                                          play_layout::kPageTextSize, play_layout::pageTextArea(W),
                                          TextHAlignment::Left, TextVAlignment::Center);
  quizLabel->setTextColor(kTextBlue);
  quizLabel->setPosition(centre + play_layout::kPageTextCentre);
  addChild(quizLabel.get(), kOverlayZ);

  optionA =
      UIButtonOption::create(play_layout::kOptionPicture, [this](UIButtonOption*) { onClickA(); });
  optionA->setPosition(centre + play_layout::kOptionACentre);
  optionA->setName("option_A");
  addChild(optionA.get(), kOverlayZ);
  optionB =
      UIButtonOption::create(play_layout::kOptionPicture, [this](UIButtonOption*) { onClickB(); });
  optionB->setPosition(centre + play_layout::kOptionBCentre);
  optionB->setName("option_B");
  addChild(optionB.get(), kOverlayZ);

  // The focus walks between the two options, left (B) first; 1 and 2 are the left and the
  // right one wherever the focus is, Escape is the close button.
  keys()->addTarget(optionB->focusTarget());
  keys()->addTarget(optionA->focusTarget());
  keys()->setRevealBeforePress(true);
  keys()->bindKeyToTarget(Key::Num1, "option_B");
  keys()->bindKeyToTarget(Key::Num2, "option_A");
  keys()->bindKey(Key::Escape, [this] {
    if (closeButton->isVisible() && closeButton->isEnable()) closeButton->press();
  });

  // A finger held on the stage (the picture above the text panel; the buttons take their
  // own taps), or Space held, hurries a read page's staging. Return still presses options.
  const float stageBottom = cy + play_layout::panelInsideTop();
  TouchListener* hold = TouchListener::create();
  hold->onTouchBegan = [this, stageBottom](const Touch& touch) {
    if (touch.getLocation().y < stageBottom) return false;
    holding_ = true;
    updateStagingSpeed();
    return true;
  };
  auto release = [this](const Touch&) {
    holding_ = false;
    updateStagingSpeed();
  };
  hold->onTouchEnded = release;
  hold->onTouchCancelled = release;
  addTouchListener(hold);
  keys()->bindKey(
      Key::Space,
      [this] {
        holding_ = true;
        updateStagingSpeed();
      },
      [this] {
        holding_ = false;
        updateStagingSpeed();
      });
  return true;
}

void PlayScene::onEnter() {
  AbstractScene::onEnter();
  _refreshItemNode(2);
  const std::string name = GameApp::getSituation(static_cast<int>(app->currentSituation));
  if (name != "start") hero()->setPosition(_getCharaPosiotion(kCharaStand));
  CommonNative::trackView(stringFormat("play_imp_%s", name.c_str()).c_str());
  CommonNative::trackMbgad("play_imp", "situation", name.c_str());
  setQuiz(name, QuizData::kOpeningPage);
  drawSituation();

  // The banner leads to the platform page: short screens have no room for it, and a host
  // without that page gets none.
  if (winSize.height > 480 && CommonNative::hostFeatures().platformScreen) {
    MenuItemImage* banner = MenuItemImage::create(
        "common_banner_play.png", "common_banner_play.png", [this](MenuItem*) {
          app->playSe("click.ogg");
          CommonNative::trackEvent("banner", "platform", "platform", 1);
          CommonNative::trackMbgad("banner_platform", "", "");
          CommonNative::showPlatform();
        });
    banner->setPosition(160, 25);
    banner->setName("banner_platform");
    addChild(Menu::createWithItems({banner}), kOverlayZ);
  }
}

void PlayScene::onExit() {
  AbstractScene::onExit();
  holding_ = false;
  leaving();
}

void PlayScene::onAlertClick(int, int buttonTag) {
  askingToQuit_ = false;
  if (buttonTag == 0) {
    leaving();
    app->showTitle();
    return;
  }
  updateStagingSpeed();
}

void PlayScene::onClickTitle() {
  leaving();
  app->showTitle();
}

void PlayScene::onClickRetry() {
  leaving();
  app->showPlay(app->currentSituation);
}

void PlayScene::leaving() {
  leaving_ = true;
  updateStagingSpeed();
}

void PlayScene::updateStagingSpeed() {
  const bool fast = staging_ && pageWasRead_ && !askingToQuit_ && !leaving_ &&
                    (holding_ || app->getComfort(Comfort::SkipReadStagings));
  // Only what this scene set is undone: the scene that follows it sets its own.
  if (fast == fast_) return;
  fast_ = fast;
  Director::getInstance()->getScheduler().setTimeScale(fast ? kFastForward : 1.0f);
}

void PlayScene::applyReadingComfort() {
  namespace layout = play_layout;
  const bool contrast = app->getComfort(Comfort::HighContrast);
  const bool large = app->getComfort(Comfort::LargeText);
  quizLabel->setTextColor(comfort_style::textColour(kTextBlue, contrast));
  quizLabel->setSystemFontSize(large ? layout::kLargePageTextSize : layout::kPageTextSize);
  const Vec2 centre(winSize.width * 0.5f, winSize.height * 0.5f);
  quizLabel->setPosition(centre + (large ? layout::kLargePageTextCentre : layout::kPageTextCentre));
  for (UIButtonOption* option : {optionA.get(), optionB.get()}) {
    Label* label = option->getLabel();
    label->setTextColor(comfort_style::textColour(widget_style::kTextBlue, contrast));
    label->setSystemFontSize(large ? layout::kLargeOptionTextSize : layout::kOptionTextSize);
    // On the item, so that a shut option's outline dims with its picture.
    comfort_style::setOutline(option->getMenuItem(), option->getBtnSize(), contrast);
  }
}

// ---- page flow ----

void PlayScene::setQuiz(const std::string& situation, int page) {
  self_voicing::stop();
  ++pageSerial_;
  // A page change ends the last page's staging (and its hurry).
  staging_ = false;
  pageWasRead_ = false;
  updateStagingSpeed();
  quizData = QuizData::create(situation, page);
  checkOptions();
  quizLabel->setVisible(false);
  optionA->setVisible(false);
  optionB->setVisible(false);
}

void PlayScene::drawQuiz() {
  if (!quizData) return;
  const QuizData& page = *quizData;
  applyReadingComfort();
  quizLabel->setVisible(true);
  quizLabel->setString(page.text);
  Trace::emit("quiz",
              {{"situation", Value(page.situation)},
               {"page", Value(page.page)},
               {"status", Value(page.status)},
               {"text", Value(page.text)},
               {"options", Value(ValueArray{Value(page.optionText[0]), Value(page.optionText[1])})},
               {"targets",
                Value(ValueArray{
                    Value(ValueArray{Value(page.optionPlace[0]), Value(page.optionNext[0])}),
                    Value(ValueArray{Value(page.optionPlace[1]), Value(page.optionNext[1])})})}});
  self_voicing::say(page.text);
  // A page that is not in its file has nothing to choose; the close button leads away.
  if (!page.found()) {
    staging_ = false;
    updateStagingSpeed();
    return;
  }
  if (page.status == 1) {
    _showGameOver();
    return;
  }
  if (page.status != 0) return;  // text alone: the page's own script goes on
  // The staging is over; the page waits for the player at normal speed.
  staging_ = false;
  updateStagingSpeed();
  showOption(optionA.get(), 0);
  showOption(optionB.get(), 1);
  sayOptions(page, optionOpen_);
}

void PlayScene::showOption(UIButtonOption* button, int option) {
  const bool open = optionOpen_[option];
  button->setVisible(true);
  button->setEnable(open);
  button->setBtnOpacity(open ? kOpenOptionOpacity : kShutOptionOpacity);
  button->setText(quizData->optionText[option]);
}

void PlayScene::checkOptions() {
  const QuizData& page = *quizData;
  const std::string file = QuizData::fileOf(page.situation);
  // Options of a page that offers none are never followed, so their targets are not read.
  const bool offered = page.found() && page.status == 0;
  std::string countedPlace;
  int count = 0;
  for (int option = 0; option < 2; ++option) {
    optionOpen_[option] = false;
    if (!offered) continue;
    const std::string& place = page.optionPlace[option];
    const int next = page.optionNext[option];
    // The name becomes a file name, so only the catalogue's situations are followed.
    if (!QuizData::isSituationName(place)) {
      ENGINE_LOGW("PlayScene",
                  "%s page %d: \"option_place_%d\" is \"%s\", which is no situation of the "
                  "story; the option is shut",
                  file.c_str(), page.page, option, place.c_str());
      continue;
    }
    if (place != countedPlace) {
      count = QuizData::pageCount(place);
      countedPlace = place;
    }
    const int index = next == QuizData::kOpeningPage ? 0 : next;
    if (index < 0 || index >= count) {
      ENGINE_LOGW("PlayScene",
                  "%s page %d: \"option_next_%d\" names page %d of %s, which has %d pages; the "
                  "option is shut",
                  file.c_str(), page.page, option, next, QuizData::fileOf(place).c_str(), count);
      continue;
    }
    optionOpen_[option] = true;
  }
}

void PlayScene::onClickA() {
  choose(0);
}

void PlayScene::onClickB() {
  choose(1);
}

void PlayScene::choose(int option) {
  if (!optionOpen_[option]) return;
  optionA->setEnable(false);
  optionB->setEnable(false);
  const std::string place = quizData->optionPlace[option];
  const int next = quizData->optionNext[option];
  runAction(Sequence::create({Delay::create(0.1), then([this, place, next] {
                                setQuiz(place, next);
                                drawSituation();
                              })}));
}

CallFunc* PlayScene::then(Step step) {
  const unsigned long page = pageSerial_;
  return CallFunc::create([this, page, step = std::move(step)] {
    if (page == pageSerial_ && step) step();
  });
}
