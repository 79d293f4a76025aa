#pragma once
// A scene that stands in for two others while it fades from one to the next. It draws the
// outgoing scene under a black layer that darkens over the first half, then the incoming
// scene under the same layer as it clears over the second half. The director hands it the
// outgoing scene when the change is applied, and takes the incoming one when it is done.

#include "engine/core/Layer.h"

namespace engine {

class TransitionFade : public Scene {
 public:
  static TransitionFade* create(double duration, Scene* incoming);
  // This init overloads the base's, not hides it.
  using Scene::init;
  bool init(double duration, Scene* incoming);

  bool isTransition() const override { return true; }
  bool isFinished() const { return finished_; }
  double getDuration() const { return duration_; }
  Scene* getIncoming() const { return incoming_.get(); }
  Scene* getOutgoing() const { return outgoing_.get(); }

  // Called by the director when the change is applied, before onEnter.
  void setOutgoing(Scene* outgoing) { outgoing_ = outgoing; }
  // Called by the director when it takes over: releases both scenes.
  void releaseScenes();

  void onEnter() override;
  void visit(Renderer& renderer, const VisitState& parent) override;

 private:
  double duration_ = 0.0;
  RefPtr<Scene> incoming_;
  RefPtr<Scene> outgoing_;
  RefPtr<ColorLayer> black_;
  bool showingIncoming_ = false;
  bool finished_ = false;
};

}  // namespace engine
