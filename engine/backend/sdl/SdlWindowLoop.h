#pragma once
// The window's frames, one turn at a time: a turn handles the input that is waiting (the
// mouse as the finger, keys, window states as background and foreground, resizes, the window
// closing) and runs the frame when one is due. The desktop runs turns until the window
// closes; a browser's animation frame or a test can run them one by one instead.

#include <SDL.h>

#include <set>

namespace engine {

class Application;
class SdlBackend;

class SdlWindowLoop {
 public:
  // The application has been launched; both outlive the loop.
  SdlWindowLoop(SdlBackend& backend, Application& application);

  // One turn. With `waitWhenIdle`, a turn that has no frame to run sleeps until one is due or
  // input arrives, so a still page costs next to nothing; a caller that paces the frames
  // itself passes false. Returns false once the window has been closed: the application has
  // then been told that it terminates.
  bool step(bool waitWhenIdle = true);

  // Turns until the window is closed. Returns the exit status.
  int run();

  bool isClosed() const { return closed_; }

 private:
  void handle(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void handleKey(const SDL_KeyboardEvent& event);
  void goBackground();
  void goForeground();

  SdlBackend& backend_;
  Application& application_;
  double frequency_;
  Uint64 lastTick_;
  bool closed_ = false;
  bool fingerDown_ = false;
  bool inBackground_ = false;
  // The window's own keys held down: their releases and repeats are not the game's either.
  std::set<SDL_Keycode> windowKeysDown_;
};

}  // namespace engine
