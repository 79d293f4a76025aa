#pragma once
// The banner at the foot of the title, contents and result screens that opens the
// advertisers' app wall; every tap is tracked before the wall opens. A host without an app
// wall gets no banner.

#include "engine/core/MenuItem.h"
#include "engine/core/Node.h"

class GameApp;

// The banner's item carries this name.
constexpr const char* kGameFeatBannerName = "banner_gamefeat";

// Adds the banner (in a menu of its own) to `screen` at z and returns its item; nullptr, and
// nothing added, when the host has no app wall.
engine::MenuItemImage* addGameFeatBanner(engine::Node* screen, GameApp* app, int z);
