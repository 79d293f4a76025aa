#pragma once
// Builds the scene a navigation operation leads to: every kind has its screen here, the one
// place that knows them all (GameApp is below the screens). nullptr only when the screen's own
// set-up fails.

#include "app/GameApp.h"

engine::Scene* buildGameScene(SceneKind kind);
