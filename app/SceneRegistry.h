#pragma once
// Builds the scene a navigation operation leads to. Screens register here as they are
// written; a kind without a screen yet gives nullptr.

#include "app/GameApp.h"

engine::Scene* buildGameScene(SceneKind kind);
