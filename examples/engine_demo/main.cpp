// The engine demo: a window, or with --headless a PNG of the screen after 1.5 s.

#include <cstdio>
#include <filesystem>
#include <string>

#include "DemoScene.h"
#include "engine/backend/headless/HeadlessRunner.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/platform/audio/AudioEngine.h"
#include "engine/platform/audio/RecordingAudioDevice.h"
#include "engine/platform/audio/SdlMixerDevice.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"

namespace {

using namespace engine;

// Looks a name up in the assets folder fixed at build time; a file that does not exist gives an
// empty string. Sounds and pictures both go through it.
std::string assetPath(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(DEMO_ASSETS_DIR) / name;
  return std::filesystem::exists(path) ? path.string() : std::string();
}

// Serves both modes: the window loop is given the app to run, while the headless path calls the
// launch method itself.
class DemoApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Director* director = Director::getInstance();
    // The same size as main gives the backends, and the one the scene's fixed coordinates are laid
    // out for.
    director->setDesignResolutionSize(320, 568);
    director->setContentScaleFactor(2.0f);
    director->runWithScene(demo::DemoLayer::createScene());
    return true;
  }
  void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
  void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }
};

}  // namespace

int main(int argc, char** argv) {
  const bool headless = argc >= 2 && std::string(argv[1]) == "--headless";
  // The third argument is read in either mode, but only the headless path uses it.
  const std::string shot = argc >= 3 ? argv[2] : "engine_demo.png";
  AudioEngine* audio = AudioEngine::getInstance();
  audio->setFileResolver(assetPath);

  std::string error;
  DemoApp app;
  if (headless) {
    audio->setDevice(std::make_unique<RecordingAudioDevice>());
    auto backend = SdlBackend::createHeadless(Size(320, 568), 2.0f, assetPath, &error);
    if (!backend) {
      std::fprintf(stderr, "engine_demo: %s\n", error.c_str());
      return 1;
    }
    // No window loop runs here, so the launch is called by hand: after the backend exists, and
    // before the runner moves time, so that there is a scene to step.
    app.applicationDidFinishLaunching();
    HeadlessRunner runner;
    runner.advance(1.5);
    const bool saved = backend->saveScreenshot(shot);
    std::printf("engine_demo: %s %s\n", saved ? "wrote" : "could not write", shot.c_str());
    // Done before the return, while the backend, a local of this block, still exists. The window
    // path keeps the same order.
    AudioEngine::destroyInstance();
    return saved ? 0 : 1;
  }

  auto backend =
      SdlBackend::createWindow("pathfork engine demo", Size(320, 568), assetPath, &error);
  if (!backend) {
    std::fprintf(stderr, "engine_demo: %s; try: engine_demo --headless out.png\n", error.c_str());
    return 1;
  }
  audio->setDevice(std::make_unique<SdlMixerDevice>());
  const int status = backend->runWindowLoop(app);
  AudioEngine::destroyInstance();
  return status;
}
