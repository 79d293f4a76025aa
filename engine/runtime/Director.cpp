/*
 * Runs the frame loop and passes touches and keys to what is on the stage. replaceScene() only
 * queues a scene; mainLoop() runs the waiting tasks and the scheduler, then swaps scenes, draws if
 * a redraw was asked for and drains the autorelease pool. A fade is itself the running scene until
 * it finishes, and meanwhile queued changes wait and new touches and key presses are dropped.
 * Scenes are held by reference, but focus groups are bare pointers, so a group must be removed
 * before it is destroyed.
 */
#include "engine/runtime/Director.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/Trace.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Display.h"
#include "engine/core/FocusGroup.h"
#include "engine/core/Renderer.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/TextureCache.h"
#include "engine/runtime/FrameLog.h"
#include "engine/runtime/Transition.h"

namespace engine {
namespace {

// A fade is named after the scene it brings in, which is what the player waits for.
std::string sceneNameForLog(Scene* scene) {
  if (scene->isTransition()) {
    // The isTransition() test is what makes this cast valid. A fade to a scene named "Menu" gives
    // "fade:Menu"; a fade with no incoming scene falls back to its own name.
    Scene* incoming = static_cast<TransitionFade*>(scene)->getIncoming();
    if (incoming) return "fade:" + incoming->getName();
  }
  return scene->getName();
}

}  // namespace

Director* Director::getInstance() {
  // Never destroyed: nodes still alive at exit may reach it from their destructors.
  static Director* director = new Director();
  return director;
}

Director::Director() {
  isMainThread();  // the thread that makes the director is the engine's
}

void Director::runWithScene(Scene* scene) {
  ENGINE_ASSERT_MAIN_THREAD();
  if (!scene) {
    ENGINE_LOGE("Director", "runWithScene: the scene is null");
    return;
  }
  // With a scene already running or queued this becomes an ordinary change at the end of the
  // frame; otherwise the scene enters at once, inside this call.
  if (running_ || pending_) {
    replaceScene(scene);
    return;
  }
  enterScene(scene);
}

void Director::enterScene(Scene* scene) {
  // Set before onEnter(), so that code run from there finds the new scene through
  // getRunningScene().
  running_ = scene;
  scene->onEnter();
  Display::requestRedraw();
}

void Director::replaceScene(Scene* scene) {
  ENGINE_ASSERT_MAIN_THREAD();
  if (!scene) {
    ENGINE_LOGE("Director", "replaceScene: the scene is null");
    return;
  }
  if (scene == running_.get()) {
    ENGINE_LOGE("Director", "replaceScene: that scene is already running");
    return;
  }
  pending_ = scene;
}

bool Director::isInTransition() const {
  return running_ && running_->isTransition();
}

void Director::applySceneChange() {
  if (isInTransition()) {
    auto* fade = static_cast<TransitionFade*>(running_.get());
    if (!fade->isFinished()) return;  // a queued change waits for the end of the fade
    // These references must be taken before releaseScenes() and the assignment to running_: the
    // first makes the fade let go of both scenes, the second drops the director's own hold on the
    // fade.
    RefPtr<TransitionFade> keep(fade);
    RefPtr<Scene> outgoing(fade->getOutgoing());
    RefPtr<Scene> incoming(fade->getIncoming());
    if (outgoing) {
      outgoing->onExit();
      outgoing->cleanup();
    }
    fade->onExit();
    fade->cleanup();
    fade->releaseScenes();
    // Only the pointer moves here, without enterScene(), because the incoming scene entered when
    // the fade began. A queued change is then applied in this same call.
    running_ = incoming;
    Display::requestRedraw();
  }
  if (!pending_) return;

  RefPtr<Scene> next = pending_;
  // Emptied before any scene code runs, so a replaceScene() made from onExit() or onEnter() stays
  // queued for the next frame instead of being wiped.
  pending_.reset();
  touches_.cancelAll();
  RefPtr<Scene> old = running_;
  if (next->isTransition()) {
    auto* fade = static_cast<TransitionFade*>(next.get());
    // The fade needs its outgoing scene before its onEnter() runs. The old scene gets no onExit()
    // yet; that comes in the block above once the fade has finished.
    fade->setOutgoing(old.get());
    enterScene(next.get());
  } else {
    if (old) {
      old->onExit();
      old->cleanup();
    }
    enterScene(next.get());
  }
}

void Director::mainLoop(double dt) {
  ENGINE_ASSERT_MAIN_THREAD();
  // A stopped loop does not advance the clock, run tasks or apply a queued scene; all of that
  // waits for startAnimation().
  if (!animating_) return;
  totalTime_ += dt;
  ++totalFrames_;
  Trace::setTime(totalTime_);

  // Tasks and steps run ahead of applySceneChange(), so a change they queue takes effect in the
  // same frame.
  tasks_.drain();
  scheduler_.update(dt);
  // The change first, so that the frame shows the scene that is now running, never the one
  // just replaced once more.
  const Scene* shown = running_.get();
  applySceneChange();
  if (Display::takeRedrawRequest()) drawScene();
  AutoreleasePool::instance().drain();
  // A scene that left has let go of its pictures by now; frames first, as they hold textures.
  if (running_.get() != shown) {
    SpriteFrameCache::instance().removeUnusedSpriteFrames();
    TextureCache::instance().removeUnusedTextures();
  }
}

void Director::drawScene() {
  if (!renderer_ || !running_) return;
  renderer_->beginFrame();
  running_->visit(*renderer_, VisitState());
  renderer_->endFrame();
  // Counted before the log line is written, so the first frame drawn is number 1.
  ++drawnFrames_;
  if (FrameLog::isOpen()) FrameLog::frameDrawn(drawnFrames_, sceneNameForLog(running_.get()));
}

double Director::timeUntilNextFrame() const {
  // Infinity even when tasks or a scene are waiting, since mainLoop() would return before reaching
  // them.
  if (!animating_) return std::numeric_limits<double>::infinity();
  if (pending_ || isInTransition() || Display::isRedrawRequested() || tasks_.pending() > 0)
    return 0.0;
  return scheduler_.timeUntilNextStep();
}

void Director::setAnimationInterval(double seconds) {
  // Zero, negative and NaN values fail this test and leave the old interval in place.
  if (seconds > 0.0) animationInterval_ = seconds;
}

void Director::setDesignResolutionSize(float width, float height) {
  view_.setDesignResolutionSize(width, height);
  Display::requestRedraw();
}

void Director::setContentScaleFactor(float scale) {
  Display::setContentScale(scale);
}

float Director::getContentScaleFactor() const {
  return Display::contentScale();
}

void Director::touchBegan(int id, const Vec2& location) {
  ENGINE_ASSERT_MAIN_THREAD();
  if (!running_ || isInTransition() || !animating_) return;
  if (keyboardInUse_) {
    keyboardInUse_ = false;
    if (FocusGroup* group = getInnermostFocusGroup()) group->setFocusShown(false);
  }
  touches_.began(running_.get(), id, location);
}

void Director::touchMoved(int id, const Vec2& location) {
  if (isInTransition()) return;
  touches_.moved(id, location);
}

void Director::touchEnded(int id, const Vec2& location) {
  if (isInTransition()) return;
  touches_.ended(id, location);
}

void Director::touchCancelled(int id, const Vec2& location) {
  // Passed on even during a fade, unlike the other touch calls, so the dispatcher still hears that
  // the touch is over.
  touches_.cancelled(id, location);
}

void Director::keyPressed(const KeyEvent& event) {
  ENGINE_ASSERT_MAIN_THREAD();
  if (!running_ || isInTransition() || !animating_) return;
  keyboardInUse_ = true;
  if (!event.repeat) {
    auto global = globalKeys_.find(event.key);
    if (global != globalKeys_.end()) {
      std::function<void()> pressed = global->second;  // it may bind keys anew
      if (pressed) pressed();
      return;
    }
  }
  FocusGroup* group = getInnermostFocusGroup();
  if (!group) return;
  RefPtr<FocusGroup> keep(group);
  // Recorded before the call, because the press may take the group off the stage:
  // removeFocusGroup() then finds this entry and erases it, where a later write would leave a
  // pointer to a group already gone.
  if (!event.repeat) keyHolders_[event.key] = group;
  group->keyPressed(event);
}

void Director::keyReleased(const KeyEvent& event) {
  auto holder = keyHolders_.find(event.key);
  if (holder == keyHolders_.end()) return;
  // The reference is taken and the entry erased before the group is told, as its handler may
  // remove groups and so change keyHolders_ under the iterator.
  RefPtr<FocusGroup> group(holder->second);
  keyHolders_.erase(holder);
  group->keyReleased(event);
}

void Director::addFocusGroup(FocusGroup* group) {
  if (!group || std::find(focusGroups_.begin(), focusGroups_.end(), group) != focusGroups_.end())
    return;
  // Read before the push, after which the new group itself would be the innermost.
  FocusGroup* covered = getInnermostFocusGroup();
  focusGroups_.push_back(group);
  if (!keyboardInUse_) return;
  // Only the innermost group shows where its focus is.
  if (covered) covered->setFocusShown(false);
  group->setFocusShown(true);
}

void Director::removeFocusGroup(FocusGroup* group) {
  auto found = std::find(focusGroups_.begin(), focusGroups_.end(), group);
  if (found == focusGroups_.end()) return;
  // Must be worked out before the erase invalidates the iterator. With groups A and B, removing B
  // uncovers A and shows its focus; removing A changes nothing, since B was already innermost.
  const bool wasInnermost = found + 1 == focusGroups_.end();
  focusGroups_.erase(found);
  for (auto it = keyHolders_.begin(); it != keyHolders_.end();) {
    it = it->second == group ? keyHolders_.erase(it) : std::next(it);
  }
  if (wasInnermost && keyboardInUse_) {
    if (FocusGroup* uncovered = getInnermostFocusGroup()) uncovered->setFocusShown(true);
  }
}

FocusGroup* Director::getInnermostFocusGroup() const {
  return focusGroups_.empty() ? nullptr : focusGroups_.back();
}

void Director::bindGlobalKey(Key key, std::function<void()> pressed) {
  if (pressed) {
    globalKeys_[key] = std::move(pressed);
  } else {
    globalKeys_.erase(key);
  }
}

void Director::focusCameToRest(const FocusTarget& target, bool walked) {
  if (focusListener_) focusListener_(target, walked);
}

void Director::reset() {
  touches_.reset();
  pending_.reset();
  if (running_) {
    RefPtr<Scene> ending = running_;
    // Cleared first, so code run by the ending scene's onExit() and cleanup() no longer finds a
    // running scene.
    running_.reset();
    if (ending->isTransition()) {
      auto* fade = static_cast<TransitionFade*>(ending.get());
      // A fade cut short still has two scenes to end. Either may be absent, and onExit() goes only
      // to one still running, while cleanup() runs for both.
      for (Scene* scene : {fade->getOutgoing(), fade->getIncoming()}) {
        if (!scene) continue;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
      }
      fade->releaseScenes();
    }
    if (ending->isRunning()) ending->onExit();
    ending->cleanup();
  }
  tasks_.clear();
  scheduler_.reset();
  // Cleared only after the scenes have ended, so groups that leave the stage with them can still
  // be found by removeFocusGroup().
  focusGroups_.clear();
  keyHolders_.clear();
  keyboardInUse_ = false;
  globalKeys_.clear();
  focusListener_ = nullptr;
  AutoreleasePool::instance().drain();
  TextureCache::instance().removeAll();
  SpriteFrameCache::instance().removeAll();
  AutoreleasePool::instance().drain();
  view_ = View();
  renderer_ = nullptr;
  animating_ = true;
  depthTest_ = false;
  animationInterval_ = 1.0 / 60.0;
  totalTime_ = 0.0;
  totalFrames_ = 0;
  drawnFrames_ = 0;
  Trace::setTime(0.0);
  Display::setContentScale(1.0f);
}

}  // namespace engine
