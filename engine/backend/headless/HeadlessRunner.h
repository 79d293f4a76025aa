#pragma once
// Runs the director on a virtual clock, without a window: tests, benchmarks and the
// headless game step frames of a fixed length (1/60 s unless told otherwise) and inject
// touches at design coordinates between frames.

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/core/Key.h"

namespace engine {

class HeadlessRunner {
 public:
  explicit HeadlessRunner(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}

  double frameSeconds() const { return frameSeconds_; }
  // Runs before every frame (a headless game waits there for outside answers).
  void setBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
  // The director's virtual time.
  double now() const;

  void stepFrames(int frames);
  // Runs whole frames until `seconds` more virtual time has gone by. A remainder shorter
  // than a frame is carried to the next call, so advance(0.5) twice is advance(1.0).
  void advance(double seconds);
  // Runs frame by frame until the condition holds (checked before each frame); false if it
  // still does not hold after maxSeconds.
  bool advanceUntil(const std::function<bool()>& condition, double maxSeconds);

  void touchDown(const Vec2& point, int id = 0);
  void touchMove(const Vec2& point, int id = 0);
  void touchUp(const Vec2& point, int id = 0);
  // Began and ended at the point, with no frame in between.
  void tap(const Vec2& point, int id = 0);
  // Began, `seconds` of frames, ended.
  void hold(const Vec2& point, double seconds, int id = 0);
  // Began at a, one move to b, ended at b.
  void swipe(const Vec2& from, const Vec2& to, int id = 0);

  void keyDown(const KeyEvent& event);
  void keyUp(const KeyEvent& event);
  // Pressed and released, with no frame in between.
  void pressKey(const KeyEvent& event);
  // Pressed, `seconds` of frames, released.
  void holdKey(const KeyEvent& event, double seconds);

 private:
  void frame();

  double frameSeconds_;
  double carried_ = 0.0;
  std::function<void()> beforeFrame_;
};

}  // namespace engine
