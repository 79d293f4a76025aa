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
  // Main-thread tasks posted by other threads (HTTP answers) wake the loop while it lives.
  SdlWindowLoop(SdlBackend& backend, Application& application);
  ~SdlWindowLoop();
  SdlWindowLoop(const SdlWindowLoop&) = delete;
  SdlWindowLoop& operator=(const SdlWindowLoop&) = delete;

  // One turn: the frame, if one is due, then the input that is waiting. With `waitWhenIdle`, a
  // turn without input then sleeps until the next frame that has something to do (see
  // Director::timeUntilNextFrame) or until input arrives: a still page sleeps until the
  // player acts, the walking logo wakes for its own frames only. A caller that paces the
  // frames itself passes false. Returns false once the window has been closed: the
  // application has then been told that it terminates.
  bool step(bool waitWhenIdle = true);

  // Turns until the window is closed. Returns the exit status.
  int run();

  bool isClosed() const { return closed_; }

  // A caller that paces the turns itself and will leave the loop alone for `seconds` (the
  // director said nothing changes before then): that stretch is story time, not a stall.
  void expectQuiet(double seconds) { plannedQuiet_ = seconds; }

  // The page or window hidden and shown again, for callers that hear of it before the event
  // queue does (a browser tab may be frozen right after it is hidden). Repeats do nothing.
  void goBackground();
  void goForeground();

 private:
  void runFrameIfDue(bool paced);
  void sleepUntilNextFrame();
  void handle(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void handleKey(const SDL_KeyboardEvent& event);

  SdlBackend& backend_;
  Application& application_;
  double frequency_;
  Uint64 lastTick_;
  // The stretch the last sleep was planned for: story time, unlike a stall of the same length.
  double plannedQuiet_ = 0.0;
  bool closed_ = false;
  bool fingerDown_ = false;
  bool inBackground_ = false;
  // The window's own keys held down: their releases and repeats are not the game's either.
  std::set<SDL_Keycode> windowKeysDown_;
};

}  // namespace engine
