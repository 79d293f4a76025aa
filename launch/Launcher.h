#pragma once
// Sets the game up on the desktop (data folder, resources, store, sound, host, web API,
// window or headless backend), runs it, and takes it down cleanly.

#include <memory>

#include "launch/CommandLine.h"

class GameApp;
namespace engine {
class SdlBackend;
class SdlWindowLoop;
}  // namespace engine

// `app`: the game to run; the process's own (pathforkNativeStart) when none is given.
int runPathfork(const LaunchOptions& options, GameApp* app = nullptr);

// The game in its window, set up, launched and on its first screen, for whatever turns its
// frames: runPathfork until the window is closed, or a test one frame at a time. Destroying it
// takes the game down as quitting does (the store committed); the game hears that it
// terminates once, from the loop when the window was closed, else from here.
class WindowGame {
 public:
  // nullptr when the game cannot start, after saying why on stderr; `status` is then the exit
  // status.
  static std::unique_ptr<WindowGame> open(const LaunchOptions& options, int& status,
                                          GameApp* app = nullptr);
  ~WindowGame();

  engine::SdlWindowLoop& loop() { return *loop_; }
  engine::SdlBackend& backend() { return *backend_; }
  GameApp& app() { return app_; }

 private:
  WindowGame(GameApp& app, std::unique_ptr<engine::SdlBackend> backend);

  GameApp& app_;
  std::unique_ptr<engine::SdlBackend> backend_;
  std::unique_ptr<engine::SdlWindowLoop> loop_;
};
