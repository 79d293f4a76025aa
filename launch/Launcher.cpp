#include "launch/Launcher.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include "app/GameApp.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlWindowLoop.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8Paths.h"
#include "engine/platform/audio/AudioEngine.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "engine/platform/files/FileUtils.h"
#include "engine/platform/store/PrivateFiles.h"
#include "engine/platform/store/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/FrameLog.h"
#include "launch/DataFolder.h"
#include "launch/HeadlessSession.h"
#include "launch/HostSetup.h"
#include "launch/SceneRegistry.h"
#include "launch/SpeechSetup.h"
#include "launch/StartHook.h"
#include "launch/WindowPlatform.h"
#include "net/ApiCenter.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// How the desktop tells the game's window apart: its class (what a .desktop entry's
// StartupWMClass and the task bar match) and its icon, a picture of the package.
constexpr const char* kWindowClass = "pathfork";
constexpr const char* kWindowIcon = "app_icon.png";
// A folder holds the game's package when it has the first situation's story.
constexpr const char* kPackageMark = "start.plist";
// A package that brings its own font (the browser's, Windows') draws every text with it,
// unless --font names another; the desktop's package has none and asks fontconfig.
constexpr const char* kPackageFont = "pathfork_cjk.otf";

// Where the game's files are found: the --resources folders first (earlier ones win), then the
// package beside the executable, `<exe dir>/Resources` in the build tree or
// `<exe dir>/../share/pathfork` once installed; a --resources folder may also be the package.
// Nothing, after saying where it looked, when none of them holds the package.
std::optional<std::vector<std::string>> resourceFolders(const std::vector<std::string>& given) {
  std::vector<fs::path> beside;
  if (char* base = SDL_GetBasePath()) {
    const fs::path exeDir = pathFromUtf8(base).parent_path();  // SDL's is UTF-8
    SDL_free(base);
    beside = {exeDir / "Resources", exeDir.parent_path() / "share" / "pathfork"};
  }
  std::error_code ignored;
  auto holdsPackage = [&](const fs::path& dir) {
    return fs::is_regular_file(dir / kPackageMark, ignored);
  };
  std::vector<std::string> folders = given;
  for (const fs::path& dir : beside) {
    if (holdsPackage(dir)) {
      folders.push_back(utf8FromPath(dir));
      return folders;
    }
  }
  for (const std::string& dir : given) {
    if (holdsPackage(pathFromUtf8(dir))) return folders;
  }
  std::string looked;
  for (const fs::path& dir : beside)
    looked += "\n  " + utf8FromPath(dir);
  for (const std::string& dir : given)
    looked += "\n  " + dir + " (--resources)";
  if (beside.empty()) looked += "\n  (the executable's folder is unknown)";
  std::fprintf(stderr,
               "pathfork: cannot find the game's files (%s) in any of:%s\n"
               "give their folder with --resources DIR\n",
               kPackageMark, looked.c_str());
  return std::nullopt;
}

// The font to draw with: --font, else the package's own, else none (the machine's fonts).
std::string fontToUse(const LaunchOptions& options, const std::vector<std::string>& folders) {
  if (!options.fontFile.empty()) return options.fontFile;
  std::error_code ignored;
  for (const std::string& folder : folders) {
    const fs::path font = pathFromUtf8(folder) / kPackageFont;
    if (fs::is_regular_file(font, ignored)) return utf8FromPath(font);
  }
  return {};
}

// PATHFORK_RENDERER=gpu|software overrides the automatic choice (a driver that misreports
// itself, or a comparison); anything else is automatic, with a warning.
WindowRenderer windowRendererFromEnvironment() {
  const char* asked = std::getenv("PATHFORK_RENDERER");
  if (!asked || !*asked || std::string(asked) == "auto") return WindowRenderer::Automatic;
  if (std::string(asked) == "gpu") return WindowRenderer::Gpu;
  if (std::string(asked) == "software") return WindowRenderer::Software;
  ENGINE_LOGW("main", "PATHFORK_RENDERER=%s is not auto, gpu or software; choosing by itself",
              asked);
  return WindowRenderer::Automatic;
}

// The scene --scene asks for, as a navigation target; Splash when it is the splash.
struct StartScene {
  bool splash = true;
  SceneKind kind = SceneKind::Title;
  int situation = 0;
  int ending = 0;
};

bool parseStartScene(const std::string& name, StartScene& out) {
  static const std::pair<const char*, SceneKind> plain[] = {
      {"title", SceneKind::Title},   {"init", SceneKind::Init},
      {"mokuji", SceneKind::Mokuji}, {"gameover", SceneKind::GameOver},
      {"fin", SceneKind::Fin},       {"trueend", SceneKind::TrueEnd}};
  if (name == "splash") return true;
  out.splash = false;
  for (const auto& [word, kind] : plain) {
    if (name == word) {
      out.kind = kind;
      return true;
    }
  }
  if (name.rfind("play:", 0) == 0) {
    out.kind = SceneKind::Play;
    out.situation = situationOfName(name.substr(5));
    return out.situation >= 0;
  }
  if (name.rfind("flowchart:", 0) == 0) {
    out.kind = SceneKind::Flowchart;
    out.situation = situationOfName(name.substr(10));
    return out.situation >= 0;
  }
  if (name.rfind("ending:", 0) == 0 && name.size() == 8 && name[7] >= '0' && name[7] <= '7') {
    out.kind = SceneKind::Ending;
    out.ending = name[7] - '0';
    return true;
  }
  return false;
}

// PATHFORK_FILE_LOG=FILE: each name of the package the run uses, once, in the order first
// found (the browser build puts what the title needs into its first download).
class FoundFilesLog {
 public:
  explicit FoundFilesLog(const char* path) : out_(openUtf8(path, "w")) {}
  ~FoundFilesLog() {
    if (out_) std::fclose(out_);
  }
  FoundFilesLog(const FoundFilesLog&) = delete;
  FoundFilesLog& operator=(const FoundFilesLog&) = delete;

  bool isOpen() const { return out_ != nullptr; }
  void add(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!seen_.insert(name).second) return;
    std::fprintf(out_, "%s\n", name.c_str());
    std::fflush(out_);
  }

 private:
  std::mutex mutex_;
  std::set<std::string> seen_;
  std::FILE* out_;
};

void logFoundFiles() {
  const char* path = std::getenv("PATHFORK_FILE_LOG");
  if (!path || !*path) return;
  auto log = std::make_shared<FoundFilesLog>(path);
  if (!log->isOpen()) {
    ENGINE_LOGW("main", "cannot write the file log %s", path);
    return;
  }
  FileUtils::getInstance()->setFoundObserver([log](const std::string& name) { log->add(name); });
}

void configureSettings(GameApp& app, const LaunchOptions& options,
                       std::vector<std::string> resourceDirs) {
  Settings& settings = app.settings;
  if (!options.apiBaseUrl.empty()) {
    settings.apiBaseUrl = options.apiBaseUrl;
  } else if (const char* env = std::getenv("PATHFORK_API_BASE_URL"); env && *env) {
    const std::string url(env);
    if (url.back() == '/' || url == ApiCenter::kNoWebApi) {
      settings.apiBaseUrl = url;
    } else {
      ENGINE_LOGW("main", "PATHFORK_API_BASE_URL must end with \"/\" (or be none); using %s",
                  settings.apiBaseUrl.c_str());
    }
  }
  settings.dataDir = options.dataDir.empty() ? defaultDataFolder() : options.dataDir;
  settings.fontFile = fontToUse(options, resourceDirs);
  settings.resourceDirs = std::move(resourceDirs);
  if (options.shareUrl) {
    settings.shareLink = *options.shareUrl;
  } else if (const char* env = std::getenv("PATHFORK_SHARE_URL")) {
    settings.shareLink = env;
  }
  if (!settings.shareLink.empty() && settings.publicShareLink().empty()) {
    ENGINE_LOGW("main", "the share link %s is not a public web link: posts carry their text alone",
                settings.shareLink.c_str());
  }
  settings.host = options.host;
  settings.fullscreen = options.fullscreen;
}

void configureServices(GameApp& app, bool headless, std::unique_ptr<AudioDevice> sound) {
  FileUtils::getInstance()->setSearchPaths(app.settings.resourceDirs);
  std::error_code ignored;
  // The player's progress and tracking: a folder made here is theirs alone (one that exists
  // keeps its mode).
  createPrivateFolder(app.settings.dataDir, ignored);
  UserDefault::getInstance()->open(
      utf8FromPath(pathFromUtf8(app.settings.dataDir) / "pathfork.sqlite"));

  AudioEngine* audio = AudioEngine::getInstance();
  audio->setFileResolver(
      [](const std::string& name) { return FileUtils::getInstance()->fullPathForFilename(name); });
  audio->setDevice(std::move(sound));
  setUpSpeech(headless);
  installHost(app, headless);
}

// Releases what the launch set up. The game has been told that it terminates, once: by the
// window loop when the window closed, by the launch otherwise.
void takeDown() {
  Director::getInstance()->reset();
  FileUtils::getInstance()->setFoundObserver(nullptr);
  FrameLog::close();
  takeDownSpeech();
  AudioEngine::destroyInstance();
  UserDefault::destroyInstance();
}

void terminateAndTakeDown(GameApp& app) {
  app.applicationWillTerminate();
  takeDown();
}

// The game to run: the one given, else the process's own.
GameApp& prepareApp(GameApp* given, const LaunchOptions& options,
                    std::vector<std::string> resourceDirs) {
  GameApp& app = given ? *given : *pathforkNativeStart();
  configureSettings(app, options, std::move(resourceDirs));
  // The start-up benchmarks read when frames reached the screen from here.
  if (const char* log = std::getenv("PATHFORK_FRAME_LOG"); log && *log && !FrameLog::open(log))
    ENGINE_LOGW("main", "cannot open the frame log %s", log);
  logFoundFiles();
  app.setSceneBuilder(buildGameScene);
  return app;
}

std::string packagePath(const std::string& name) {
  return FileUtils::getInstance()->fullPathForFilename(name);
}

// Puts the screen --scene names in place of the splash the launch began with. The change is
// applied in the next frame before anything is drawn, so the splash never shows. False, after
// saying so, when the screen could not be built.
bool replaceSplash(GameApp& app, const StartScene& start, const std::string& sceneName) {
  if (start.kind == SceneKind::Play) app.currentSituation = static_cast<Situation>(start.situation);
  if (start.kind == SceneKind::Flowchart) {
    app.flowchartSituation = static_cast<Situation>(start.situation);
  }
  if (start.kind == SceneKind::Ending) app.currentEnding = static_cast<Ending>(start.ending);
  Scene* scene = buildGameScene(start.kind);
  if (!scene) {
    std::fprintf(stderr, "pathfork: the scene \"%s\" could not be built\n", sceneName.c_str());
    return false;
  }
  Director::getInstance()->replaceScene(scene);
  return true;
}

}  // namespace

WindowGame::WindowGame(GameApp& app, std::unique_ptr<SdlBackend> backend)
    : app_(app), backend_(std::move(backend)) {}

WindowGame::~WindowGame() {
  // A closed window has told the game; one taken down while open (a test, a start that failed)
  // has not.
  if (!loop_ || !loop_->isClosed()) app_.applicationWillTerminate();
  loop_.reset();
  takeDown();
  backend_.reset();
}

std::unique_ptr<WindowGame> WindowGame::open(const LaunchOptions& options, int& status,
                                             GameApp* given) {
  prepareWindowPlatform();
  StartScene start;
  if (!parseStartScene(options.scene, start)) {
    std::fprintf(stderr, "pathfork: unknown scene \"%s\"\n%s", options.scene.c_str(),
                 commandLineUsage());
    status = 2;
    return nullptr;
  }
  auto folders = resourceFolders(options.resourceDirs);
  if (!folders) {
    status = 1;
    return nullptr;
  }
  GameApp& app = prepareApp(given, options, std::move(*folders));
  SdlWindowOptions window;
  window.windowClass = kWindowClass;
  window.fullscreen = app.settings.fullscreen;
  window.renderer = windowRendererFromEnvironment();
  std::unique_ptr<AudioDevice> sound;
  prepareWindowSound(window, sound);
  std::string error;
  auto backend =
      SdlBackend::createWindow(GameApp::kWindowTitle, Size(320, 568), packagePath, &error, window);
  if (!backend) {
    std::fprintf(stderr, "pathfork: %s; to play without a window: pathfork --headless\n",
                 error.c_str());
    status = 1;
    return nullptr;
  }
  if (!app.settings.fontFile.empty()) backend->setFontOverride(app.settings.fontFile, 0);
  configureServices(app, false, std::move(sound));
  backend->setWindowIcon(kWindowIcon);  // without one the game still plays

  // From here on the game is taken down with the window, whatever happens next.
  std::unique_ptr<WindowGame> game(new WindowGame(app, std::move(backend)));
  if (!app.applicationDidFinishLaunching()) {
    status = 1;
    return nullptr;
  }
  if (!start.splash && !replaceSplash(app, start, options.scene)) {
    status = 2;
    return nullptr;
  }
  game->loop_ = std::make_unique<SdlWindowLoop>(*game->backend_, app);
  status = 0;
  return game;
}

int runPathfork(const LaunchOptions& options, GameApp* given) {
  // The command line keeps --input, --trace and --screenshots to headless runs, so a window
  // needs none of what follows.
  if (!options.headless) {
    int status = 0;
    auto game = WindowGame::open(options, status, given);
    return game ? runWindowGame(std::move(game)) : status;
  }
  StartScene start;
  if (!parseStartScene(options.scene, start)) {
    std::fprintf(stderr, "pathfork: unknown scene \"%s\"\n%s", options.scene.c_str(),
                 commandLineUsage());
    return 2;
  }
  auto folders = resourceFolders(options.resourceDirs);
  if (!folders) return 1;
  std::vector<ScriptCommand> script;
  if (!options.inputScript.empty()) {
    std::string error;
    auto parsed = loadInputScript(options.inputScript, error);
    if (!parsed) {
      std::fprintf(stderr, "pathfork: %s\n", error.c_str());
      return 2;
    }
    script = std::move(*parsed);
    for (const ScriptCommand& c : script) {
      if (c.kind == ScriptCommand::Kind::Screenshot && options.screenshotsDir.empty()) {
        std::fprintf(stderr, "pathfork: %s: line %d: screenshot needs --screenshots DIR\n",
                     options.inputScript.c_str(), c.line);
        return 2;
      }
    }
  }

  if (!options.screenshotsDir.empty()) {
    std::error_code failure;  // a file of that name is a failure too ("Not a directory")
    fs::create_directories(pathFromUtf8(options.screenshotsDir), failure);
    if (failure) {
      std::fprintf(stderr, "pathfork: cannot make the screenshots folder %s: %s\n",
                   options.screenshotsDir.c_str(), failure.message().c_str());
      return 2;
    }
  }

  std::FILE* traceFile = nullptr;
  if (!options.traceFile.empty()) {
    traceFile = openUtf8(options.traceFile, "w");
    if (!traceFile) {
      std::fprintf(stderr, "pathfork: cannot write the trace %s\n", options.traceFile.c_str());
      return 2;
    }
  }
  SessionTraceSink trace(traceFile);
  Trace::setSink(&trace);

  GameApp* app = &prepareApp(given, options, std::move(*folders));
  std::string error;
  // Headless: the short layout is the one a 640 x 960 iPhone gets.
  const bool shortScreen = options.height == 480;
  auto backend = SdlBackend::createHeadless(Size(320, static_cast<float>(options.height)), 2.0f,
                                            packagePath, &error);
  if (!backend) {
    std::fprintf(stderr, "pathfork: %s\n", error.c_str());
    Trace::setSink(nullptr);
    trace.close();
    return 1;
  }
  if (!app->settings.fontFile.empty()) backend->setFontOverride(app->settings.fontFile, 0);
  if (shortScreen) app->setTargetPlatform(TargetPlatform::IPhone);
  // No renderer: headless frames are not drawn, a screenshot draws with the backend's own.
  Director::getInstance()->setRenderer(nullptr);
  configureServices(*app, true, std::make_unique<RecordingAudioDevice>());
  app->applicationDidFinishLaunching();
  if (!start.splash) {
    if (!replaceSplash(*app, start, options.scene)) {
      terminateAndTakeDown(*app);
      Trace::setSink(nullptr);
      trace.close();
      return 2;
    }
    // One frame, so that the scene asked for is the one the script's first command meets.
    HeadlessRunner().stepFrames(1);
  }
  HeadlessSession session(*backend, trace, options.maxTime, options.screenshotsDir);
  if (options.inputScript.empty()) {
    ScriptCommand runOut;
    runOut.kind = ScriptCommand::Kind::Wait;
    runOut.numbers = {options.maxTime};
    script.push_back(runOut);
  }
  const int status = session.run(script);
  terminateAndTakeDown(*app);
  Trace::setSink(nullptr);
  if (!trace.close()) {
    std::fprintf(stderr, "pathfork: cannot write the trace %s: %s; the run stopped there\n",
                 options.traceFile.c_str(), trace.writeError().c_str());
    return 1;
  }
  return status;
}
