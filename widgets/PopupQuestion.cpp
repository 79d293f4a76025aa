#include "widgets/PopupQuestion.h"

#include <limits>
#include <utility>

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Transition.h"
#include "widgets/AlertNode.h"
#include "widgets/AlertNodeDelegate.h"

using namespace engine;

namespace {

// The scene's own pop-ups stand at 99; the question stands over them too.
constexpr int kQuestionZ = std::numeric_limits<int>::max();
constexpr int kOpenButtonTag = 0;

// The pop-up is its own delegate and holds the answer, so both live exactly as long as it.
class PopupQuestion : public AlertNode, private AlertNodeDelegate {
 public:
  static PopupQuestion* create(const AlertRequest& request, AlertAnswer answer) {
    return makeAutoreleased<PopupQuestion>(request, std::move(answer));
  }

  // This init overloads the bases', not hides them.
  using AlertNode::init;
  bool init(const AlertRequest& request, AlertAnswer answer) {
    offersOpening_ = !request.openButton.empty();
    const bool built =
        offersOpening_
            ? AlertNode::init(request.message, request.openButton, request.closeButton.c_str())
            : AlertNode::init(request.message, request.closeButton, nullptr);
    if (!built) return false;
    answer_ = std::move(answer);
    setDelegate(this);
    return true;
  }

  void onExit() override {
    AlertNode::onExit();
    if (!answer_) return;
    // Off the stage without an answer: its scene is leaving. The answer waits for the next
    // frame, when the scene that follows runs.
    RefPtr<PopupQuestion> self(this);
    Director::getInstance()->getTaskQueue().post([self] { self->abandon(); });
  }

 private:
  void onAlertClick(int, int buttonTag) override {
    answer(offersOpening_ && buttonTag == kOpenButtonTag);
  }

  void abandon() {
    // Its scene came back to the stage meanwhile: the question is still there to answer.
    if (isRunning() || !answer_) return;
    dispose();
    answer(false);
  }

  void answer(bool open) {
    AlertAnswer once = std::move(answer_);
    answer_ = nullptr;
    if (once) once(open);
  }

  AlertAnswer answer_;
  bool offersOpening_ = false;
};

// The scene the player sees now or, during a fade, the one it leads to: the fade itself
// leaves the stage when it ends.
Scene* questionStage() {
  Scene* running = Director::getInstance()->getRunningScene();
  if (running && running->isTransition())
    return static_cast<TransitionFade*>(running)->getIncoming();
  return running;
}

}  // namespace

void askWithPopup(const AlertRequest& request, AlertAnswer answer) {
  Scene* stage = questionStage();
  PopupQuestion* popup = stage ? PopupQuestion::create(request, answer) : nullptr;
  if (!popup) {
    ENGINE_LOGW("PopupQuestion", "cannot show the question \"%s\": answered with closing",
                request.message.c_str());
    if (answer) answer(false);
    return;
  }
  stage->addChild(popup, kQuestionZ);
  popup->show();
}
