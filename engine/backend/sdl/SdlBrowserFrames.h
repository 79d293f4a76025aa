#pragma once
// The window loop driven by the browser: a page may not block, so each animation frame the
// browser calls runs one turn of the loop (the same turn the desktop runs in its own loop).
// A page with nothing scheduled asks for no animation frames at all: the frames pause, and
// resume at the next input, at a task posted to the main thread, or by a timer when the
// director's next scheduled change is due (a still page costs no CPU; the walking logo wakes
// for its own frames only). Hiding the page sends the game to the background at once, while
// the tab still runs, so the progress is saved before a browser freezes or discards it.

#include <SDL_events.h>

#include <functional>

namespace engine {

class SdlWindowLoop;

class SdlBrowserFrames {
 public:
  // Starts the frames and returns; `loop` must stay alive until `whenClosed` has run (after
  // the loop says the window closed), after which the frames end and free themselves.
  static void start(SdlWindowLoop& loop, std::function<void()> whenClosed);

 private:
  SdlBrowserFrames(SdlWindowLoop& loop, std::function<void()> whenClosed);
  ~SdlBrowserFrames();

  static void frame(void* self);
  static void timerFired(void* self);
  static int watchEvents(void* self, SDL_Event* event);
  void runFrame();
  void pauseFor(double quiet);
  void resume();

  SdlWindowLoop& loop_;
  std::function<void()> whenClosed_;
  bool paused_ = false;
  long timer_ = 0;  // the pending wake-up timer, 0 for none
};

}  // namespace engine
