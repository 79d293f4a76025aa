/*
 * Runs the fade as one sequence on a black layer: init checks the incoming scene and adds the
 * layer, onEnter starts the sequence, and its callbacks flip the flags that visit and isFinished
 * read.
 */
#include "engine/runtime/Transition.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"

namespace engine {

TransitionFade* TransitionFade::create(double duration, Scene* incoming) {
  return makeAutoreleased<TransitionFade>(duration, incoming);
}

bool TransitionFade::init(double duration, Scene* incoming) {
  if (!incoming || incoming->isTransition()) {
    ENGINE_LOGE("Director", "a fade needs a scene to fade to (not another transition)");
    return false;
  }
  if (!Scene::init()) return false;
  duration_ = duration < 0.0 ? 0.0 : duration;
  incoming_ = incoming;
  black_ = ColorLayer::create(Color4B(0, 0, 0, 0));
  addChild(black_.get());
  return true;
}

void TransitionFade::onEnter() {
  Scene::onEnter();
  if (outgoing_) outgoing_->setTreePaused(true);
  incoming_->onEnter();
  const double half = duration_ * 0.5;
  // With a duration of 1.0 the scenes swap at 0.5 s, when the layer is fully black and hides the
  // change.
  black_->runAction(Sequence::create({
      FadeIn::create(half),
      CallFunc::create([this] { showingIncoming_ = true; }),
      FadeOut::create(half),
      CallFunc::create([this] { finished_ = true; }),
  }));
}

void TransitionFade::visit(Renderer& renderer, const VisitState& parent) {
  Scene* shown = showingIncoming_ ? incoming_.get() : outgoing_.get();
  // Drawn before this node's own children, so that the black layer covers it; without an outgoing
  // scene the first half shows only the layer.
  if (shown) shown->visit(renderer, parent);
  Node::visit(renderer, parent);
}

void TransitionFade::releaseScenes() {
  incoming_.reset();
  outgoing_.reset();
}

}  // namespace engine
