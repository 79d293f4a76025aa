#include "engine/backend/sdl/SdlWindowLoop.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlKeys.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace {

// A long stall (a dragged window, a debugger) must not jump the story ahead.
constexpr double kLongestFrame = 0.25;
// The longest a still window sleeps when nothing at all is scheduled. Input and posted tasks
// wake it at once; without any time-out a wake-up that some future code forgets to send
// would leave the window asleep for good, and one look every few seconds costs nothing.
constexpr int kStillWaitMs = 5000;
// A caller that paces the turns (the browser's animation frames) calls a little early or
// late of the interval; a frame is due from this share of it, so 60 Hz display frames never
// skip one, and a 120 Hz display still gets one frame every other turn.
constexpr double kPacedDueShare = 0.75;

}  // namespace

SdlWindowLoop::SdlWindowLoop(SdlBackend& backend, Application& application)
    : backend_(backend),
      application_(application),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      lastTick_(SDL_GetPerformanceCounter()) {
  // Any event ends SDL's wait; this one only says "look at the task queue".
  static const Uint32 wakeEvent = SDL_RegisterEvents(1);
  Director::getInstance()->getTaskQueue().setWakeUp([] {
    if (wakeEvent == static_cast<Uint32>(-1)) return;
    SDL_Event event{};
    event.type = wakeEvent;
    SDL_PushEvent(&event);
  });
}

SdlWindowLoop::~SdlWindowLoop() {
  Director::getInstance()->getTaskQueue().setWakeUp(nullptr);
}

bool SdlWindowLoop::step(bool waitWhenIdle) {
  if (closed_) return false;
  // Time before input: after a quiet stretch the frame that is due brings the clock up to now
  // first, so whatever the input starts begins now, not back at the start of the stretch.
  runFrameIfDue(!waitWhenIdle);
  bool hadInput = false;
  SDL_Event event;
  for (int pass = 0; pass < 2 && !closed_; ++pass) {
    while (!closed_ && SDL_PollEvent(&event)) {
      handle(event);
      hadInput = true;
    }
    // A wait with a time-out can leave SDL's end-of-poll marker in front of what arrived during
    // it, and a poll stops at that marker: one more pass takes those events this turn too.
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) break;
  }
  if (closed_) {
    application_.applicationWillTerminate();
    return false;
  }
  if (waitWhenIdle && !hadInput) sleepUntilNextFrame();
  return true;
}

void SdlWindowLoop::runFrameIfDue(bool paced) {
  Director* director = Director::getInstance();
  const Uint64 now = SDL_GetPerformanceCounter();
  const double elapsed = static_cast<double>(now - lastTick_) / frequency_;
  const double due = director->getAnimationInterval() * (paced ? kPacedDueShare : 1.0);
  if (elapsed < due) return;
  lastTick_ = now;
  const double longest = kLongestFrame + plannedQuiet_;
  plannedQuiet_ = 0.0;
  director->mainLoop(std::min(elapsed, longest));
}

void SdlWindowLoop::sleepUntilNextFrame() {
  Director* director = Director::getInstance();
  const double quiet = director->timeUntilNextFrame();
  if (std::isinf(quiet)) {
    plannedQuiet_ = 0.0;  // nothing runs, so no story time can be lost
    SDL_WaitEventTimeout(nullptr, kStillWaitMs);
    return;
  }
  const double interval = director->getAnimationInterval();
  const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - lastTick_) / frequency_;
  const double wait = std::max(interval, quiet) - elapsed;
  if (wait <= 0.0) return;
  plannedQuiet_ = quiet;
  // Rounded up: waking a hair early would only cost one more sleep.
  SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(wait * 1000.0)));
}

int SdlWindowLoop::run() {
  while (step()) {
  }
  return 0;
}

void SdlWindowLoop::handle(const SDL_Event& event) {
  Director* director = Director::getInstance();
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      goBackground();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      goForeground();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) {
        fingerDown_ = true;
        director->touchBegan(0, backend_.windowPointToDesign(event.button.x, event.button.y));
      }
      break;
    case SDL_MOUSEMOTION:
      if (fingerDown_)
        director->touchMoved(0, backend_.windowPointToDesign(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
        fingerDown_ = false;
        director->touchEnded(0, backend_.windowPointToDesign(event.button.x, event.button.y));
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(event.key);
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    default:
      break;
  }
}

void SdlWindowLoop::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      goBackground();
      break;
    case SDL_WINDOWEVENT_RESTORED:
      goForeground();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      backend_.updateFrameSize();
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      backend_.redrawWhole();
      break;
    default:
      break;
  }
}

void SdlWindowLoop::handleKey(const SDL_KeyboardEvent& event) {
  const SDL_Keycode code = event.keysym.sym;
  if (event.type == SDL_KEYDOWN) {
    if (windowKeysDown_.count(code)) return;  // held on from a window key
    if (togglesFullscreen(event.keysym)) {
      windowKeysDown_.insert(code);
      if (!event.repeat) backend_.setFullscreen(!backend_.isFullscreen());
      return;
    }
  } else if (windowKeysDown_.erase(code)) {
    return;
  }
  if (isModifierKey(code)) return;
  const KeyEvent key = keyEventFromSdl(event);
  if (event.type == SDL_KEYDOWN) {
    Director::getInstance()->keyPressed(key);
  } else {
    Director::getInstance()->keyReleased(key);
  }
}

void SdlWindowLoop::goBackground() {
  if (inBackground_) return;
  inBackground_ = true;
  application_.applicationDidEnterBackground();
}

void SdlWindowLoop::goForeground() {
  if (!inBackground_) return;
  inBackground_ = false;
  application_.applicationWillEnterForeground();
  lastTick_ = SDL_GetPerformanceCounter();  // the time away is not story time
}

}  // namespace engine
