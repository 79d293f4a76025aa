#pragma once
// The base of every screen but the splash: a full-screen layer that knows the application
// and the visible size and preloads the click sound. No screen has a per-frame step: a
// screen that waits for the player schedules nothing, so the window can sleep. Its
// keys (the controls the keyboard reaches, in reading order, and the screen's own keys) are
// one focus group, made when a screen first asks for it.

#include <string>

#include "app/GameApp.h"
#include "engine/core/FocusGroup.h"
#include "engine/core/Layer.h"

class AbstractScene : public engine::Layer {
 public:
  ~AbstractScene() override;

  // Subclasses call this first in their own init and give up if it fails.
  bool init() override;
  void onEnter() override;
  void onExit() override;

 protected:
  // An engine scene holding the layer as its only child, named after the layer's class (the
  // name the trace reports). nullptr when the layer could not be built.
  static engine::Scene* wrapInScene(engine::Layer* layer, const std::string& className);

  engine::FocusGroup* keys();

  GameApp* app = nullptr;
  engine::Size winSize;
};
