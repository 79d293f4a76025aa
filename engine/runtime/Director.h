#pragma once
// Runs exactly one scene and the frame loop around it.
//
// One frame (mainLoop):
//   1. stamp the trace clock; drain the main-thread tasks (HTTP responses);
//   2. scheduler: actions and per-frame steps, with dt x time scale;
//   3. apply a queued scene change;
//   4. visit and draw, only if something visible changed since the last drawn frame;
//   5. drain the autorelease pool.
// Touch events arrive between frames (the backend polls input before calling mainLoop).
//
// Scene changes are queued and applied at the end of the frame, never in the middle of
// one. replaceScene(scene) swaps at once at that point: the old scene leaves (onExit,
// clean-up) and is released, the new one enters. replaceScene(TransitionFade) starts a fade:
// the new scene enters when the fade starts, the old one is frozen (its actions and steps
// stop, so none of its call-backs can run any more), and it leaves and is destroyed when the
// fade ends. Touches are ignored during a fade; a change asked for during a fade is applied
// when the fade is over (the last request wins).

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Key.h"
#include "engine/core/Layer.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/TouchDispatcher.h"
#include "engine/runtime/View.h"

namespace engine {

class FocusGroup;
struct FocusTarget;
class Renderer;
class TransitionScene;

class Director {
 public:
  static Director* getInstance();

  // Scenes
  void runWithScene(Scene* scene);
  void replaceScene(Scene* scene);
  Scene* getRunningScene() const { return running_.get(); }
  bool isInTransition() const;
  bool hasPendingScene() const { return pending_ != nullptr; }

  // The frame loop. dt is the real (or virtual) time since the previous frame.
  void mainLoop(double dt);
  // Draws the current state now, changed or not (screenshots, an exposed window).
  void drawScene();
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // Real seconds from now until a frame has anything to do: 0 when the next one has (a scene
  // change queued, a fade, a redraw asked for, main-thread tasks waiting, a per-frame step or
  // an action that moves), the time to the soonest delay's end or animation frame when only
  // those run, infinity when nothing at all is scheduled or the loop is stopped. Input can
  // always make it sooner: a loop that sleeps this long must wake for input.
  double timeUntilNextFrame() const;
  void setAnimationInterval(double seconds);
  double getAnimationInterval() const { return animationInterval_; }
  // Virtual time: the sum of the frame times given to mainLoop while animating.
  double getTotalTime() const { return totalTime_; }
  unsigned long getTotalFrames() const { return totalFrames_; }
  unsigned long getDrawnFrames() const { return drawnFrames_; }

  // Display
  View& getView() { return view_; }
  Size getVisibleSize() const { return view_.getVisibleSize(); }
  Vec2 getVisibleOrigin() const { return view_.getVisibleOrigin(); }
  Size getWinSize() const { return view_.getDesignResolutionSize(); }
  void setDesignResolutionSize(float width, float height);
  void setContentScaleFactor(float scale);
  float getContentScaleFactor() const;
  // Kept for the launch sequence; a 2D renderer has no depth buffer to switch.
  void setDepthTest(bool on) { depthTest_ = on; }
  bool isDepthTest() const { return depthTest_; }
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }  // not owned
  Renderer* getRenderer() const { return renderer_; }

  // Services
  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actionManager_; }
  MainThreadQueue& getTaskQueue() { return tasks_; }

  // Touch input in design coordinates, from the backend or a test driver.
  void touchBegan(int id, const Vec2& location);
  void touchMoved(int id, const Vec2& location);
  void touchEnded(int id, const Vec2& location);
  void touchCancelled(int id, const Vec2& location);

  // Keys from the backend or a test driver, between frames like touches. A press goes to
  // the innermost focus group (the one that entered the stage last); its release goes to
  // the group that had the press, if that is still on the stage. Keys are ignored during a
  // fade, as touches are.
  void keyPressed(const KeyEvent& event);
  void keyReleased(const KeyEvent& event);
  // Focus groups report themselves while they are on the stage (not retained).
  void addFocusGroup(FocusGroup* group);
  void removeFocusGroup(FocusGroup* group);
  FocusGroup* getInnermostFocusGroup() const;
  // A key the whole game answers to, on every screen and pop-up, before any focus group
  // hears it (a fresh press only; never during a fade).
  void bindGlobalKey(Key key, std::function<void()> pressed);
  // Told each time the focus comes to rest on a control where the player sees it: walked
  // there with a key (`walked`), or shown where it was (the first key, a screen or pop-up
  // that comes up while the keyboard is in use).
  using FocusListener = std::function<void(const FocusTarget& target, bool walked)>;
  void setFocusListener(FocusListener listener) { focusListener_ = std::move(listener); }
  // From the focus groups.
  void focusCameToRest(const FocusTarget& target, bool walked);

  // Ends the running scene (onExit, clean-up) and forgets everything: the state of a fresh
  // process. Used at quit and between tests.
  void reset();

 private:
  Director();
  void applySceneChange();
  void enterScene(Scene* scene);

  ActionManager actionManager_;
  Scheduler scheduler_{actionManager_};
  TouchDispatcher touches_;
  MainThreadQueue tasks_;
  View view_;
  Renderer* renderer_ = nullptr;

  RefPtr<Scene> running_;
  RefPtr<Scene> pending_;
  bool animating_ = true;
  bool depthTest_ = false;
  double animationInterval_ = 1.0 / 60.0;
  double totalTime_ = 0.0;
  unsigned long totalFrames_ = 0;
  unsigned long drawnFrames_ = 0;
  std::vector<FocusGroup*> focusGroups_;   // in the order they entered the stage
  std::map<Key, FocusGroup*> keyHolders_;  // who took the press of a key still down
  // The player is using the keyboard: from a key press to the next touch. The focus outline
  // shows only then.
  bool keyboardInUse_ = false;
  std::map<Key, std::function<void()>> globalKeys_;
  FocusListener focusListener_;
};

}  // namespace engine
