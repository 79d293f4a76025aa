#include "engine/backend/sdl/SdlBrowserFrames.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cmath>
#include <utility>

#include "engine/backend/sdl/SdlWindowLoop.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace {

// Below this many frame intervals of quiet the frames keep running: pausing and resuming
// costs more than the frames it saves.
constexpr double kPauseAfterFrames = 2.0;
// With nothing scheduled the page still takes one turn this often, as the desktop's loop
// looks every few seconds: a wake-up some future code forgets to send costs a late frame,
// never a frozen game.
constexpr double kStillLookSeconds = 5.0;

}  // namespace

void SdlBrowserFrames::start(SdlWindowLoop& loop, std::function<void()> whenClosed) {
  auto* frames = new SdlBrowserFrames(loop, std::move(whenClosed));
  // 0 frames a second: the browser's animation frame paces the turns; no simulated infinite
  // loop, so the caller returns (and main with it) while the page keeps running.
  emscripten_set_main_loop_arg(&SdlBrowserFrames::frame, frames, 0, 0);
}

SdlBrowserFrames::SdlBrowserFrames(SdlWindowLoop& loop, std::function<void()> whenClosed)
    : loop_(loop), whenClosed_(std::move(whenClosed)) {
  SDL_AddEventWatch(&SdlBrowserFrames::watchEvents, this);
}

SdlBrowserFrames::~SdlBrowserFrames() {
  SDL_DelEventWatch(&SdlBrowserFrames::watchEvents, this);
  if (timer_ != 0) emscripten_clear_timeout(timer_);
}

void SdlBrowserFrames::frame(void* self) {
  static_cast<SdlBrowserFrames*>(self)->runFrame();
}

void SdlBrowserFrames::runFrame() {
  if (!loop_.step(false)) {
    emscripten_cancel_main_loop();
    std::function<void()> closed = std::move(whenClosed_);
    delete this;
    if (closed) closed();
    return;
  }
  const double quiet = Director::getInstance()->timeUntilNextFrame();
  const double interval = Director::getInstance()->getAnimationInterval();
  if (quiet > kPauseAfterFrames * interval) pauseFor(quiet);
}

void SdlBrowserFrames::pauseFor(double quiet) {
  emscripten_pause_main_loop();
  paused_ = true;
  if (std::isinf(quiet)) {
    loop_.expectQuiet(0.0);  // nothing runs, so no story time can be lost
    timer_ =
        emscripten_set_timeout(&SdlBrowserFrames::timerFired, kStillLookSeconds * 1000.0, this);
    return;
  }
  loop_.expectQuiet(quiet);
  // Woken one interval early: the animation frame after the timer then lands on time.
  const double interval = Director::getInstance()->getAnimationInterval();
  timer_ = emscripten_set_timeout(&SdlBrowserFrames::timerFired, (quiet - interval) * 1000.0, this);
}

void SdlBrowserFrames::timerFired(void* self) {
  auto* frames = static_cast<SdlBrowserFrames*>(self);
  frames->timer_ = 0;
  frames->resume();
}

void SdlBrowserFrames::resume() {
  if (timer_ != 0) {
    emscripten_clear_timeout(timer_);
    timer_ = 0;
  }
  if (!paused_) return;
  paused_ = false;
  emscripten_resume_main_loop();
}

// Sees every event as SDL queues it, inside the browser's own handler.
int SdlBrowserFrames::watchEvents(void* self, SDL_Event* event) {
  auto* frames = static_cast<SdlBrowserFrames*>(self);
  if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN) {
    frames->loop_.goBackground();
  } else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN) {
    frames->loop_.goForeground();
  } else if (event->type == SDL_APP_TERMINATING) {
    // The page is going away now; no queued event will be handled any more.
    frames->loop_.goBackground();
  }
  frames->resume();
  return 0;
}

}  // namespace engine
