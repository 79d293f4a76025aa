// The game in its window as `pathfork` opens it, under a real display (Xvfb in the tests):
// its name, class and icon, the screen --scene names drawn first, --fullscreen, and closing
// the window in the middle of a page with everything kept. The frames are turned here, one by
// one, as the desktop loop turns them.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlWindowLoop.h"
#include "engine/base/Trace.h"
#include "engine/platform/store/UserDefault.h"
#include "engine/runtime/Director.h"
#include "launch/CommandLine.h"
#include "launch/Launcher.h"
#include "tests/launch/TerminationCountingApp.h"
#include "tests/launch/X11WindowFacts.h"

namespace {

namespace fs = std::filesystem;
using engine::Director;

class WindowGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!engine::SdlBackend::hasDisplay()) GTEST_SKIP() << "no display to open a window on";
    folder = fs::temp_directory_path() / ("pathfork-window-game-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    engine::Trace::setSink(&trace);
  }

  void TearDown() override {
    game.reset();
    engine::Trace::setSink(nullptr);
    if (!folder.empty()) fs::remove_all(folder);
  }

  // Opens the game as `pathfork ARGS...` would, on the build's package, with its own data
  // folder and no web API; the process's own GameApp unless one is given.
  void open(std::vector<std::string> args, GameApp* app = nullptr) {
    args.insert(args.end(), {"--resources", PATHFORK_PACKAGE_DIR, "--data-dir",
                             (folder / "data").string(), "--api-base-url", "http://127.0.0.1:9/"});
    std::string error;
    const auto options = parseCommandLine(args, error);
    ASSERT_TRUE(options) << error;
    int status = -1;
    game = WindowGame::open(*options, status, app);
    ASSERT_NE(game, nullptr) << "exit status " << status;
    EXPECT_EQ(status, 0);
  }

  // Turns the window until the director has drawn its first frame.
  void untilFirstDrawn() {
    for (int turns = 0; turns < 200 && Director::getInstance()->getDrawnFrames() == 0; ++turns)
      ASSERT_TRUE(game->loop().step());
    ASSERT_EQ(Director::getInstance()->getDrawnFrames(), 1u);
  }

  size_t backendWarnings() const {
    size_t count = 0;
    for (const auto& event : trace.ofKind("warn")) {
      if (event.fields["tag"].asString() == "SdlBackend") ++count;
    }
    return count;
  }

  fs::path folder;
  engine::RecordingTraceSink trace;
  std::unique_ptr<WindowGame> game;
};

TEST_F(WindowGameTest, TheWindowIsTheGamesByNameClassAndIcon) {
  open({});
  SDL_Window* window = game->backend().sdlWindow();
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Dorvale");
  EXPECT_EQ(backendWarnings(), 0u) << "the icon is in the package";
  X11WindowFacts facts;
  if (!readX11WindowFacts(window, facts)) GTEST_SKIP() << "not an X11 display";
  EXPECT_EQ(facts.instance, "pathfork");
  EXPECT_EQ(facts.className, "pathfork");
  // The package's icon is 64 x 64 design units, built at twice that.
  EXPECT_EQ(facts.iconWidth, 128);
  EXPECT_EQ(facts.iconHeight, 128);
  EXPECT_FALSE(game->backend().isFullscreen());
}

TEST_F(WindowGameTest, FullscreenFromTheCommandLineFillsTheScreenLetterBoxed) {
  open({"--fullscreen"});
  EXPECT_TRUE(game->backend().isFullscreen());
  untilFirstDrawn();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(game->backend().sdlRenderer(), &width, &height);
  SDL_DisplayMode screen;
  ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &screen), 0);
  EXPECT_EQ(width, screen.w);
  EXPECT_EQ(height, screen.h);
  const engine::View& view = Director::getInstance()->getView();
  EXPECT_EQ(view.getFrameSize().width, width);
  EXPECT_EQ(view.getFrameSize().height, height);
}

struct StartCase {
  const char* scene;  // --scene
  const char* drawn;  // the scene of the first frame drawn
};

void PrintTo(const StartCase& c, std::ostream* out) {
  *out << c.scene;
}

class WindowGameStart : public WindowGameTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(WindowGameStart, TheFirstScreenDrawnIsTheOneAskedFor) {
  open({"--scene", GetParam().scene});
  untilFirstDrawn();
  const engine::Scene* running = Director::getInstance()->getRunningScene();
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->getName(), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowGameStart,
                         ::testing::Values(StartCase{"splash", "SplashScene"},
                                           StartCase{"title", "TitleScene"},
                                           StartCase{"mokuji", "MokujiScene"},
                                           StartCase{"play:tachikawa", "PlayScene"}),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                           std::string name = info.param.scene;
                           for (char& c : name)
                             if (c == ':') c = '_';
                           return name;
                         });

TEST_F(WindowGameTest, AnUnknownStartSceneIsAnErrorBeforeAnyWindow) {
  LaunchOptions options;
  options.scene = "nowhere";
  int status = -1;
  EXPECT_EQ(WindowGame::open(options, status), nullptr);
  EXPECT_EQ(status, 2);
}

TEST_F(WindowGameTest, ClosingTheWindowWhileAPagePlaysKeepsEverything) {
  open({"--scene", "play:tachikawa"});
  untilFirstDrawn();
  // The page has marked itself read; a write nobody flushed yet rides along.
  engine::UserDefault::getInstance()->setIntegerForKey("window_test.unsaved", 41);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  EXPECT_FALSE(game->loop().step());

  // Read while the game still holds its store: closing saved it, not taking the game down.
  engine::UserDefault reader;
  ASSERT_TRUE(reader.open((folder / "data" / "pathfork.sqlite").string()));
  EXPECT_TRUE(reader.getBoolForKey("read_tachikawa", false));
  EXPECT_TRUE(reader.getBoolForKey("read_tachikawa_0", false));
  EXPECT_EQ(reader.getIntegerForKey("window_test.unsaved", 0), 41);
}

// Closed, the window tells the game; taking the game down after that must not tell it again,
// and taking it down with its window still open must tell it all the same.
TEST_F(WindowGameTest, TheGameHearsOnceThatItTerminates) {
  for (const bool closeTheWindow : {true, false}) {
    SCOPED_TRACE(closeTheWindow ? "window closed, then the game taken down"
                                : "taken down with its window open");
    TerminationCountingApp app;
    open({"--scene", "title"}, &app);
    untilFirstDrawn();
    if (closeTheWindow) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      ASSERT_EQ(SDL_PushEvent(&quit), 1);
      EXPECT_FALSE(game->loop().step());
      EXPECT_EQ(app.terminations, 1);
    }
    game.reset();
    EXPECT_EQ(app.terminations, 1);
  }
}

}  // namespace
