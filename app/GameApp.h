#pragma once
// The application object: launch, background and foreground, scene navigation, sound
// effects, the catalogue, and every read and write of the player's progress and settings.
// One per process; scenes reach it through AbstractScene::app.

#include <atomic>
#include <functional>
#include <string>

#include "app/Catalogue.h"
#include "app/Settings.h"
#include "engine/core/Geometry.h"
#include "engine/runtime/Application.h"

namespace engine {
class Scene;
}

enum class TargetPlatform { Linux, Android, IPhone, IPad };

// Where a navigation operation leads.
enum class Comfort { SelfVoicing, HighContrast, LargeText, SkipReadStagings };

enum class SceneKind { Init, Title, Mokuji, Play, Ending, GameOver, Fin, TrueEnd, Flowchart };

class GameApp : public engine::Application {
 public:
  // The window title of a view the launch has to make itself.
  static constexpr const char* kViewTitle = "My Game";
  // The desktop window's title: the game's name.
  static constexpr const char* kWindowTitle = "Dorvale";
  static constexpr float kDesignWidth = 320.0f;

  GameApp();
  ~GameApp() override;

  // The one application object, or nullptr before it is made.
  static GameApp* getInstance();

  // Lifecycle, called by the platform.
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
  void applicationWillTerminate() override;

  // The design height for a frame size (pixels) on a platform: 568 everywhere but on iPhone
  // and iPad, where short screens get 480.
  static float chooseDesignHeight(TargetPlatform platform, const engine::Size& frameSize);
  void setTargetPlatform(TargetPlatform platform) { platform_ = platform; }

  // Navigation: build the scene, fade to it (0.5 s towards title, prologue, contents, play
  // and flowchart; 1 s towards the result, ending and true-end scenes).
  void showInit();
  void showTitle();
  // The contents open on the first situation's page, or on the page of the one given.
  void showMokuji();
  void showMokuji(Situation page);
  // The flowchart of one situation.
  void showFlowchart(Situation situation);
  void showPlay(Situation situation);
  void showEnding(Ending ending);
  void showGameOver();
  void showFin();
  void showTrueEnd();
  static double fadeSecondsTowards(SceneKind kind);
  // Builds the scene of a kind: the composition root (launch/) installs it, since the screens
  // sit above this base. A scene that cannot be built (nullptr) leaves the running one as it
  // is, with an error in the log.
  using SceneBuilder = std::function<engine::Scene*(SceneKind)>;
  void setSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  // The scene the splash hands over to after its second.
  engine::Scene* buildSceneAfterSplash();

  // Sound
  void playSe(const std::string& name);
  void playBgm(const std::string& name, bool loop);

  // Catalogue (each a new string; empty outside the enumeration)
  static std::string getSituation(int value) { return situationName(value); }
  static std::string getSituationTitle(int value) { return situationTitle(value); }
  static std::string getEndingSituation(Ending ending) {
    return endingName(static_cast<int>(ending));
  }

  void showGFWall();

  // Progress and settings: the keys "read_%s", "read_%s_%d", "cleared_%d", "sound",
  // "push" and "can_show_mbg_over_lay" of the persistent store.
  void setReadSituation(const std::string& situation);
  bool getReadSituation(const std::string& situation);
  void setReadSituationPage(const std::string& situation, int page);
  bool getReadSituationPage(const std::string& situation, int page);
  void setClearedEnding(Ending ending);
  bool getClearedEnding(Ending ending);
  bool isAllCleared();
  void setSound(bool on);
  bool getSound();
  void setPush(bool on);
  bool getPush();
  // The push setting for a host asking from any thread at any time (the phone's activity, on
  // its own threads, before the game opened the store or after it closed it): the last value
  // the game read or wrote, on until the launch has read the store.
  bool pushForHost() const { return pushForHost_.load(); }
  // Reading comfort, each off until the player turns it on, each stored at once: the game reads
  // its pages and pop-ups aloud ("self_voicing"), draws its texts in a dark, high-contrast
  // colour ("high_contrast"), sets page texts and option labels larger ("large_text"), and
  // plays the stagings of pages already read at ten times the speed ("skip_read_stagings").
  void setComfort(Comfort comfort, bool on);
  bool getComfort(Comfort comfort);
  // One full-screen advertisement every third call: false, false, true, false, ...
  bool canShowMbgOverLay();

  Settings settings;

  // State that outlives a scene.
  Situation currentSituation = Situation::Start;
  Ending currentEnding = Ending::Soccer;
  // The situation whose page the contents open on, and the one the flowchart shows.
  Situation contentsPage = Situation::Start;
  Situation flowchartSituation = Situation::Start;
  bool versionUpPending = false;
  bool promotionsEnabled = false;
  // Told on the main thread each time the version check has answered and set the two flags
  // above (the screen on stage that shows them listens; one listener at a time).
  void setVersionCheckListener(std::function<void()> listener);
  void versionCheckAnswered();

 private:
  void navigate(SceneKind kind);

  TargetPlatform platform_ = TargetPlatform::Linux;
  SceneBuilder sceneBuilder_;
  std::function<void()> versionCheckListener_;
  std::atomic<bool> pushForHost_{true};
};
