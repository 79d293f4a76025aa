#include "engine/backend/sdl/SdlWindowLoop.h"

#include <algorithm>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlKeys.h"
#include "engine/core/Display.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"

namespace engine {
namespace {

// A long stall (a dragged window, a debugger) must not jump the story ahead.
constexpr double kLongestFrame = 0.25;
// How long a turn may sleep when nothing moves and no input comes, in milliseconds.
constexpr int kIdleWaitMs = 250;

}  // namespace

SdlWindowLoop::SdlWindowLoop(SdlBackend& backend, Application& application)
    : backend_(backend),
      application_(application),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      lastTick_(SDL_GetPerformanceCounter()) {}

bool SdlWindowLoop::step(bool waitWhenIdle) {
  if (closed_) return false;
  SDL_Event event;
  while (!closed_ && SDL_PollEvent(&event))
    handle(event);
  if (closed_) {
    application_.applicationWillTerminate();
    return false;
  }

  Director* director = Director::getInstance();
  const double interval = director->getAnimationInterval();
  const Uint64 now = SDL_GetPerformanceCounter();
  const double elapsed = static_cast<double>(now - lastTick_) / frequency_;
  if (elapsed >= interval) {
    lastTick_ = now;
    director->mainLoop(std::min(elapsed, kLongestFrame));
  } else if (waitWhenIdle) {
    const int wait = director->isAnimating()
                         ? std::max(1, static_cast<int>((interval - elapsed) * 1000.0))
                         : kIdleWaitMs;
    SDL_WaitEventTimeout(nullptr, wait);
  }
  return true;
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
      Display::requestRedraw();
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
