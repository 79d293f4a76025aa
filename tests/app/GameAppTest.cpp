// The application object: launch rules, the catalogue, navigation fades, the splash, and
// every progress and settings rule on the real store.

#include <filesystem>

#include "app/GameApp.h"
#include "app/SplashScene.h"
#include "engine/platform/audio/AudioEngine.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "engine/platform/store/UserDefault.h"
#include "engine/runtime/Transition.h"
#include "net/ApiCenter.h"
#include "tests/support/EngineTestFixture.h"

namespace {

using namespace engine;
using engine::testing::EngineTest;
using engine::testing::kFrame;
namespace fs = std::filesystem;

// Fixture that gives each test an empty store file in a folder of its own and a recording audio
// device in place of real output. The test framework builds app with the fixture, before SetUp
// opens the store, and destroys it after TearDown has dropped the store and audio instances.
class GameAppTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test processes running side by side out of each other's folder; the
    // wipe that follows clears what an earlier run with the same id may have left.
    folder = fs::temp_directory_path() / ("pathfork-app-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    UserDefault::getInstance()->open((folder / "store.sqlite").string());
    auto device = std::make_unique<RecordingAudioDevice>();
    // The raw pointer has to be taken before the move, which leaves device null; tests read the
    // recorded operations through it.
    audio = device.get();
    AudioEngine::getInstance()->setDevice(std::move(device));
  }
  void TearDown() override {
    ApiCenter::getInstance()->cancelAll();  // launch and foreground ask the web API
    AudioEngine::destroyInstance();
    // The store instance goes before its folder, so the file is not deleted under an open store,
    // and the base fixture comes down last because it went up first.
    UserDefault::destroyInstance();
    fs::remove_all(folder);
    EngineTest::TearDown();
  }

  // Reopens the store file, as a restart of the game would.
  void restart() {
    // Only the store is replaced; app lives on. That is why the restart tests also ask the new
    // store by key, which shows that the value reached the file.
    UserDefault::destroyInstance();
    UserDefault::getInstance()->open((folder / "store.sqlite").string());
  }

  fs::path folder;
  RecordingAudioDevice* audio = nullptr;
  GameApp app;
};

TEST_F(GameAppTest, DesignHeightFollowsPlatformAndFrame) {
  struct Row {
    TargetPlatform platform;
    float w, h;
    float expected;
  };
  // Android and Linux give 568 for each frame listed. On the iPhone the shape alone does not
  // decide: 640 x 1136 and 750 x 1334 have nearly the same ratio (1.775 and 1.779), yet the first
  // gives 568 and the second 480. Turning 640 x 1136 on its side changes nothing.
  const Row rows[] = {
      {TargetPlatform::Android, 720, 1280, 568}, {TargetPlatform::Android, 480, 800, 568},
      {TargetPlatform::Linux, 640, 1136, 568},   {TargetPlatform::IPhone, 640, 960, 480},
      {TargetPlatform::IPhone, 640, 1136, 568},  {TargetPlatform::IPhone, 1136, 640, 568},
      {TargetPlatform::IPhone, 750, 1334, 480},  {TargetPlatform::IPhone, 320, 480, 480},
      {TargetPlatform::IPad, 768, 1024, 568},    {TargetPlatform::IPad, 1024, 480, 480},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(GameApp::chooseDesignHeight(row.platform, Size(row.w, row.h)), row.expected)
        << row.w << " x " << row.h;
  }
}

TEST_F(GameAppTest, LaunchSetsUpTheDisplayAppliesSoundAndShowsTheSplash) {
  app.setSound(false);
  app.versionUpPending = true;
  // This frame is not quite 320 to 568: 568 * 1080 / 1920 is 319.5. The visible size must still
  // come out as exactly 320 x 568.
  director()->getView().setFrameSize(1080, 1920);
  ASSERT_TRUE(app.applicationDidFinishLaunching());
  EXPECT_EQ(director()->getVisibleSize(), Size(320, 568));
  EXPECT_EQ(director()->getContentScaleFactor(), 2.0f);
  EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
  EXPECT_FALSE(app.versionUpPending);
  EXPECT_FALSE(app.promotionsEnabled);
  EXPECT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 0.0f) << "stored sound applied";
  ASSERT_NE(director()->getRunningScene(), nullptr);
  EXPECT_EQ(director()->getRunningScene()->getName(), "SplashScene");
}

TEST_F(GameAppTest, SplashHandsOverToTheTitleAfterOneSecondWithoutAFade) {
  app.setSceneBuilder([](SceneKind kind) -> Scene* {
    if (kind != SceneKind::Title) return nullptr;
    Scene* scene = Scene::create();
    scene->setName("TitleScene");
    return scene;
  });
  director()->runWithScene(SplashScene::createScene());
  // Stops two frames short of the second, then crosses it: a handover that comes too early fails
  // the first name check, one that comes too late the second.
  runner.advance(1.0 - 2 * kFrame);
  EXPECT_EQ(director()->getRunningScene()->getName(), "SplashScene");
  runner.advance(2 * kFrame);
  // The half-second fade that showTitle uses would still be running at this point.
  ASSERT_FALSE(director()->isInTransition());
  EXPECT_EQ(director()->getRunningScene()->getName(), "TitleScene");
  const auto scenes = trace.ofKind("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_NEAR(scenes[1].time, 1.0, kFrame / 2);
}

TEST_F(GameAppTest, EveryNavigationFadesForItsDuration) {
  std::vector<SceneKind> built;
  app.setSceneBuilder([&](SceneKind kind) {
    built.push_back(kind);
    return Scene::create();
  });
  startScene();
  struct Row {
    std::function<void()> go;
    SceneKind kind;
    double fade;
  };
  const Row rows[] = {
      {[&] { app.showInit(); }, SceneKind::Init, 0.5},
      {[&] { app.showTitle(); }, SceneKind::Title, 0.5},
      {[&] { app.showMokuji(); }, SceneKind::Mokuji, 0.5},
      {[&] { app.showPlay(Situation::Shibuya); }, SceneKind::Play, 0.5},
      {[&] { app.showEnding(Ending::Robot); }, SceneKind::Ending, 1.0},
      {[&] { app.showGameOver(); }, SceneKind::GameOver, 1.0},
      {[&] { app.showFin(); }, SceneKind::Fin, 1.0},
      {[&] { app.showTrueEnd(); }, SceneKind::TrueEnd, 1.0},
  };
  // Each row is run to the end of its fade before the next starts. After one frame the running
  // scene must be the fade itself, so the cast gives null if the navigation switched scenes
  // directly.
  for (const Row& row : rows) {
    row.go();
    runner.stepFrames(1);
    auto* fade = dynamic_cast<TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->getDuration(), row.fade);
    EXPECT_EQ(built.back(), row.kind);
    runner.advance(row.fade);
  }
  // Play and Ending were the fourth and fifth rows, so these values must also outlast the
  // navigations that followed them.
  EXPECT_EQ(app.currentSituation, Situation::Shibuya);
  EXPECT_EQ(app.currentEnding, Ending::Robot);
}

TEST_F(GameAppTest, CatalogueNamesAndTitlesAreExactBytes) {
  EXPECT_EQ(GameApp::getSituation(0), "start");
  EXPECT_EQ(GameApp::getSituation(9), "sky_tree");
  EXPECT_EQ(GameApp::getSituation(10), "");
  EXPECT_EQ(GameApp::getSituation(-1), "");
  // U+9996 U+FA26 U+30FB U+4E1C U+4EAC, spelled as bytes so no editor can normalise them.
  EXPECT_EQ(GameApp::getSituationTitle(6),
            "\xE9\xA6\x96\xEF\xA8\xA6\xE3\x83\xBB\xE4\xB8\x9C\xE4\xBA\xAC");
  EXPECT_EQ(GameApp::getSituationTitle(0), "\xE9\x86\x92\xE6\x9D\xA5\xE3\x83\xBB\xE5\xAE\xB6");
  EXPECT_EQ(GameApp::getSituationTitle(11), "");
  EXPECT_EQ(GameApp::getEndingSituation(Ending::Heiwa), "heiwa");
  EXPECT_EQ(GameApp::getEndingSituation(static_cast<Ending>(8)), "");
}

TEST_F(GameAppTest, FreshInstallDefaults) {
  // With nothing stored, sound and push count as on; read marks, cleared endings and comfort
  // switches count as off.
  EXPECT_TRUE(app.getSound());
  EXPECT_TRUE(app.getPush());
  EXPECT_FALSE(app.getReadSituation("shinjuku"));
  EXPECT_FALSE(app.getReadSituationPage("shinjuku", 0));
  EXPECT_FALSE(app.isAllCleared());
  for (Comfort comfort :
       {Comfort::SelfVoicing, Comfort::HighContrast, Comfort::LargeText, Comfort::SkipReadStagings})
    EXPECT_FALSE(app.getComfort(comfort));
}

TEST_F(GameAppTest, ComfortSwitchesAreStoredAtOnceEachUnderItsKey) {
  const std::pair<Comfort, const char*> switches[] = {
      {Comfort::SelfVoicing, "self_voicing"},
      {Comfort::HighContrast, "high_contrast"},
      {Comfort::LargeText, "large_text"},
      {Comfort::SkipReadStagings, "skip_read_stagings"}};
  for (const auto& [comfort, key] : switches) {
    app.setComfort(comfort, true);
    restart();
    EXPECT_TRUE(app.getComfort(comfort)) << key;
    // Reading by key catches a setter and getter that agree on a wrong key: the line above would
    // pass, this one would get the default false.
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey(key, false)) << key;
    app.setComfort(comfort, false);
    restart();
    EXPECT_FALSE(app.getComfort(comfort)) << key;
  }
}

TEST_F(GameAppTest, ProgressAndSettingsSurviveARestartUnderTheirKeys) {
  app.setReadSituation("shibuya");
  app.setReadSituationPage("shibuya", 12);
  app.setClearedEnding(Ending::Idol);
  // Push and sound default to on, so only a stored false can give false after the restart.
  app.setPush(false);
  app.setSound(false);
  restart();
  EXPECT_TRUE(app.getReadSituation("shibuya"));
  EXPECT_TRUE(app.getReadSituationPage("shibuya", 12));
  // Page 12 must not mark page 1, although read_shibuya_1 is the start of read_shibuya_12.
  EXPECT_FALSE(app.getReadSituationPage("shibuya", 1));
  EXPECT_FALSE(app.getPush());
  EXPECT_FALSE(app.getSound());
  UserDefault* store = UserDefault::getInstance();
  EXPECT_TRUE(store->getBoolForKey("read_shibuya", false));
  EXPECT_TRUE(store->getBoolForKey("read_shibuya_12", false));
  EXPECT_TRUE(store->getBoolForKey("cleared_2", false));
}

TEST_F(GameAppTest, AllClearedOnlyWithTheEighthEnding) {
  // Clears numbers 0 to 6, which leaves just Heiwa open; seven of eight must not count as all.
  for (int i = 0; i < 7; ++i)
    app.setClearedEnding(static_cast<Ending>(i));
  EXPECT_FALSE(app.isAllCleared());
  app.setClearedEnding(Ending::Heiwa);
  EXPECT_TRUE(app.isAllCleared());
}

TEST_F(GameAppTest, SoundSwitchSetsBothVolumesAtOnce) {
  app.setSound(false);
  EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
  EXPECT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
  app.setSound(true);
  EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.0f);
  EXPECT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
}

// Asking has an effect: the calls move a countdown kept in the store. The seventh call leaves 2
// there, and by the pattern the second call after it is the next to answer true.
TEST_F(GameAppTest, OverlayCountdownAnswersEveryThirdCall) {
  std::vector<bool> answers;
  for (int i = 0; i < 7; ++i)
    answers.push_back(app.canShowMbgOverLay());
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false, true, false}));
  EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("can_show_mbg_over_lay", 0), 2);
}

TEST_F(GameAppTest, EffectsPlayOnceAtNeutralPitchPanAndGain) {
  app.playSe("click.ogg");
  const auto& ops = audio->operations();
  // The newest entry is the one examined, and back() needs a list that is not empty.
  ASSERT_FALSE(ops.empty());
  const auto& played = ops.back();
  EXPECT_EQ(played.op, AudioOp::PlayEffect);
  EXPECT_FALSE(played.loop);
  EXPECT_EQ(played.pitch, 1.0f);
  EXPECT_EQ(played.pan, 0.0f);
  EXPECT_EQ(played.gain, 1.0f);
}

TEST_F(GameAppTest, BackgroundStopsTheClockAndForegroundStartsItAgain) {
  startScene();
  app.applicationDidEnterBackground();
  EXPECT_FALSE(director()->isAnimating());
  app.applicationWillEnterForeground();
  EXPECT_TRUE(director()->isAnimating());
}

}  // namespace
