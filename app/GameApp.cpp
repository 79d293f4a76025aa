/*
 * Sets up display, sound and stored settings at launch, turns requests for a screen into scene
 * changes, and keeps the player's progress in UserDefault. A show method that takes an argument
 * first records it in a public field; navigate then asks the installed builder for a scene and
 * fades to it only if it got one. Progress and settings are flushed as they are written, while the
 * advertisement countdown waits for a later commit. The version check is loaded at launch and
 * again on each return to the foreground.
 */
#include "app/GameApp.h"

#include "app/SplashScene.h"
#include "engine/base/Log.h"
#include "engine/base/StringFormat.h"
#include "engine/platform/audio/AudioEngine.h"
#include "engine/platform/store/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "native/CommonNative.h"
#include "net/ApiCenter.h"

using engine::AudioEngine;
using engine::Director;
using engine::stringFormat;
using engine::UserDefault;

namespace {

// These strings name values already in players' stores: change one and the old value is no longer
// found, so its default comes back.
constexpr const char* kSoundKey = "sound";
constexpr const char* kPushKey = "push";
constexpr const char* kOverlayCountdownKey = "can_show_mbg_over_lay";

// Wording for the error line in navigate; nothing is looked up by it.
const char* kindName(SceneKind kind) {
  switch (kind) {
    case SceneKind::Init:
      return "prologue";
    case SceneKind::Title:
      return "title";
    case SceneKind::Mokuji:
      return "table of contents";
    case SceneKind::Play:
      return "play";
    case SceneKind::Ending:
      return "ending";
    case SceneKind::GameOver:
      return "game-over result";
    case SceneKind::Fin:
      return "ending result";
    case SceneKind::TrueEnd:
      return "true end";
    case SceneKind::Flowchart:
      return "flowchart";
  }
  // Reached only by a value outside the enumeration, since each SceneKind has its case; the log's
  // %s still gets a string.
  return "?";
}

}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() = default;

// The engine keeps the application made last, and the one before it again once that one is
// gone (a test's own game inside a process that has made the desktop's).
GameApp* GameApp::getInstance() {
  // The cast gives nullptr both when there is no application and when the current one is of
  // another class, so callers have to check.
  return dynamic_cast<GameApp*>(engine::Application::getInstance());
}

// ---- lifecycle ----

float GameApp::chooseDesignHeight(TargetPlatform platform, const engine::Size& frameSize) {
  if (platform != TargetPlatform::IPhone && platform != TargetPlatform::IPad) return 568.0f;
  // On iPhone, 640x960 passes the height test but has no side of 1136, so it gets 480; 640x1136
  // and 1136x640 both get 568. An iPad needs only a height above 480, so 1024x768 gets 568.
  const bool tall =
      frameSize.height > 480.0f && (frameSize.width == 1136.0f || frameSize.height == 1136.0f ||
                                    platform == TargetPlatform::IPad);
  return tall ? 568.0f : 480.0f;
}

bool GameApp::applicationDidFinishLaunching() {
  Director* director = Director::getInstance();
  // The view exists already (the platform made it; on the desktop a window titled with the
  // game's name, kWindowTitle); a 2D renderer has no depth test to switch and only one projection.
  director->setDepthTest(false);
  const engine::Size frame = director->getView().getFrameSize();
  director->setDesignResolutionSize(kDesignWidth, chooseDesignHeight(platform_, frame));
  director->setContentScaleFactor(2.0f);
  director->setAnimationInterval(1.0 / 60.0);
  // Both flags are cleared before loadVersion below, so that the answer to the check is not
  // overwritten by this reset.
  versionUpPending = false;
  promotionsEnabled = false;
  // Stores the same value again (on, if none was stored); what counts is the other half of
  // setSound, which gives the audio engine its volumes before the first scene runs.
  setSound(getSound());
  getPush();  // what the host hears from now on
  director->runWithScene(SplashScene::createScene());
  ApiCenter::getInstance()->loadVersion();
  return true;
}

// Replaces the listener before; an empty function leaves nobody listening, and
// versionCheckAnswered then does nothing.
void GameApp::setVersionCheckListener(std::function<void()> listener) {
  versionCheckListener_ = std::move(listener);
}

void GameApp::versionCheckAnswered() {
  // A copy: the listener may replace itself (a scene change it starts).
  if (auto listener = versionCheckListener_) listener();
}

void GameApp::applicationDidEnterBackground() {
  Director::getInstance()->stopAnimation();
  AudioEngine::getInstance()->pauseBackgroundMusic();
  // The phone may end a background app without warning: what is not flushed goes now.
  UserDefault::getInstance()->commitPending();
}

void GameApp::applicationWillEnterForeground() {
  Director::getInstance()->startAnimation();
  AudioEngine::getInstance()->resumeBackgroundMusic();
  // The flags keep their earlier values until the new answer arrives, as only the launch resets
  // them.
  ApiCenter::getInstance()->loadVersion();
}

void GameApp::applicationWillTerminate() {
  UserDefault::getInstance()->commitPending();
  ApiCenter::getInstance()->cancelAll();
}

// ---- navigation ----

double GameApp::fadeSecondsTowards(SceneKind kind) {
  switch (kind) {
    case SceneKind::Init:
    case SceneKind::Title:
    case SceneKind::Mokuji:
    case SceneKind::Play:
    case SceneKind::Flowchart:
      return 0.5;
    case SceneKind::Ending:
    case SceneKind::GameOver:
    case SceneKind::Fin:
    case SceneKind::TrueEnd:
      return 1.0;
  }
  return 0.5;
}

// The new scene is built in full before the running one is touched. A missing builder and a
// builder that returns nullptr end the same way: a logged error and no scene change.
void GameApp::navigate(SceneKind kind) {
  engine::Scene* scene = sceneBuilder_ ? sceneBuilder_(kind) : nullptr;
  if (!scene) {
    ENGINE_LOGE("main", "the %s scene could not be built; staying where we are", kindName(kind));
    return;
  }
  Director::getInstance()->replaceScene(
      engine::TransitionFade::create(fadeSecondsTowards(kind), scene));
}

void GameApp::showInit() {
  navigate(SceneKind::Init);
}
void GameApp::showTitle() {
  navigate(SceneKind::Title);
}
void GameApp::showMokuji() {
  // Opens on the first situation whatever page was shown last, because the call overwrites
  // contentsPage.
  showMokuji(Situation::Start);
}

void GameApp::showMokuji(Situation page) {
  // Set before navigate, so the value is in place while the builder runs. It stays changed even
  // when no scene could be built. The same holds for the flowchart, play and ending fields below.
  contentsPage = page;
  navigate(SceneKind::Mokuji);
}

void GameApp::showFlowchart(Situation situation) {
  flowchartSituation = situation;
  navigate(SceneKind::Flowchart);
}

void GameApp::showPlay(Situation situation) {
  currentSituation = situation;
  navigate(SceneKind::Play);
}

void GameApp::showEnding(Ending ending) {
  currentEnding = ending;
  navigate(SceneKind::Ending);
}

void GameApp::showGameOver() {
  navigate(SceneKind::GameOver);
}
void GameApp::showFin() {
  navigate(SceneKind::Fin);
}
void GameApp::showTrueEnd() {
  navigate(SceneKind::TrueEnd);
}

// Only builds the title scene and hands it back: the caller replaces the running scene itself, and
// so decides against the fade that navigate would add. Gives nullptr without a builder.
engine::Scene* GameApp::buildSceneAfterSplash() {
  return sceneBuilder_ ? sceneBuilder_(SceneKind::Title) : nullptr;
}

// ---- sound ----

void GameApp::playSe(const std::string& name) {
  // The sound setting is not looked at here: with sound off the effect is still requested, at the
  // effects volume of 0 that setSound left.
  AudioEngine::getInstance()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

void GameApp::playBgm(const std::string& name, bool loop) {
  AudioEngine::getInstance()->playBackgroundMusic(name, loop);
}

void GameApp::showGFWall() {
  CommonNative::showGFWall();
}

// ---- progress and settings ----

void GameApp::setReadSituation(const std::string& situation) {
  UserDefault* store = UserDefault::getInstance();
  // For "shibuya" the key is "read_shibuya". A name is not checked against the catalogue, so a
  // misspelt one is stored under a key of its own.
  store->setBoolForKey(stringFormat("read_%s", situation.c_str()), true);
  store->flush();
}

bool GameApp::getReadSituation(const std::string& situation) {
  return UserDefault::getInstance()->getBoolForKey(stringFormat("read_%s", situation.c_str()),
                                                   false);
}

void GameApp::setReadSituationPage(const std::string& situation, int page) {
  UserDefault* store = UserDefault::getInstance();
  // Page 4 of "shibuya" is "read_shibuya_4", a key apart from "read_shibuya": marking pages does
  // not mark the situation as read, nor the other way round.
  store->setBoolForKey(stringFormat("read_%s_%d", situation.c_str(), page), true);
  store->flush();
}

bool GameApp::getReadSituationPage(const std::string& situation, int page) {
  return UserDefault::getInstance()->getBoolForKey(
      stringFormat("read_%s_%d", situation.c_str(), page), false);
}

namespace {

// The key holds the number and not the name: Ending::Robot gives "cleared_3". Renumbering the
// enumeration would hand a player's cleared endings to different ones.
std::string clearedKey(Ending ending) {
  return stringFormat("cleared_%d", static_cast<int>(ending));
}

}  // namespace

void GameApp::setClearedEnding(Ending ending) {
  UserDefault* store = UserDefault::getInstance();
  store->setBoolForKey(clearedKey(ending), true);
  store->flush();
}

bool GameApp::getClearedEnding(Ending ending) {
  return UserDefault::getInstance()->getBoolForKey(clearedKey(ending), false);
}

bool GameApp::isAllCleared() {
  // Counts on the endings being numbered from 0 without gaps, up to kEndingCount - 1. The first
  // one not cleared ends the loop.
  for (int i = 0; i < kEndingCount; ++i) {
    if (!getClearedEnding(static_cast<Ending>(i))) return false;
  }
  return true;
}

// Changes the store and the audio engine together, so a switch takes effect at once, without a new
// scene or a restart.
void GameApp::setSound(bool on) {
  UserDefault* store = UserDefault::getInstance();
  store->setBoolForKey(kSoundKey, on);
  store->flush();
  // Off mutes; nothing stops playing.
  AudioEngine* audio = AudioEngine::getInstance();
  audio->setBackgroundMusicVolume(on ? 1.0f : 0.0f);
  audio->setEffectsVolume(on ? 1.0f : 0.0f);
}

namespace {

// One store key for each comfort setting, used by both setComfort and getComfort, so that a write
// and a later read meet at the same place.
const char* comfortKey(Comfort comfort) {
  switch (comfort) {
    case Comfort::SelfVoicing:
      return "self_voicing";
    case Comfort::HighContrast:
      return "high_contrast";
    case Comfort::LargeText:
      return "large_text";
    case Comfort::SkipReadStagings:
      return "skip_read_stagings";
  }
  return "self_voicing";
}

}  // namespace

void GameApp::setComfort(Comfort comfort, bool on) {
  UserDefault* store = UserDefault::getInstance();
  store->setBoolForKey(comfortKey(comfort), on);
  store->flush();
}

bool GameApp::getComfort(Comfort comfort) {
  return UserDefault::getInstance()->getBoolForKey(comfortKey(comfort), false);
}

bool GameApp::getSound() {
  return UserDefault::getInstance()->getBoolForKey(kSoundKey, true);
}

void GameApp::setPush(bool on) {
  UserDefault* store = UserDefault::getInstance();
  store->setBoolForKey(kPushKey, on);
  store->flush();
  // Updated along with the store, so that pushForHost can answer from another thread without
  // touching UserDefault.
  pushForHost_ = on;
}

bool GameApp::getPush() {
  // A read is also what first brings the stored value to pushForHost_: the launch calls this for
  // that effect and ignores the result.
  const bool on = UserDefault::getInstance()->getBoolForKey(kPushKey, true);
  pushForHost_ = on;
  return on;
}

bool GameApp::canShowMbgOverLay() {
  UserDefault* store = UserDefault::getInstance();
  // From a new store: 3 becomes 2 (false), 2 becomes 1 (false), 1 goes back to 3 (true). The count
  // is stored, so it carries on over a restart once it has been committed.
  const int countdown = store->getIntegerForKey(kOverlayCountdownKey, 3);
  // Not flushed: the store keeps it by its own means (background, quit, the next flush).
  if (countdown == 1) {
    store->setIntegerForKey(kOverlayCountdownKey, 3);
    return true;
  }
  store->setIntegerForKey(kOverlayCountdownKey, countdown - 1);
  return false;
}
