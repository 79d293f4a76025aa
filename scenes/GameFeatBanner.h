#pragma once
// The banner at the foot of the title, contents and result screens that opens the
// advertisers' app wall; every tap is tracked before the wall opens.

#include "engine/core/MenuItem.h"
#include "engine/core/Node.h"

class GameApp;

// Adds the banner (in a menu of its own) to `screen` at z and returns its item.
engine::MenuItemImage* addGameFeatBanner(engine::Node* screen, GameApp* app, int z);
