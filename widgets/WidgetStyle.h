#pragma once
// What the game's widgets share: the blue of every text, the system fonts, the click sound.

#include "engine/core/Geometry.h"

namespace widget_style {

constexpr engine::Color3B kTextBlue{34, 164, 255};
constexpr const char* kButtonFont = "Arial Bold";
constexpr const char* kPopupFont = "Arial Rounded MT Bold";
constexpr const char* kClickSound = "click.ogg";

}  // namespace widget_style
