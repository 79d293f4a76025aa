#pragma once
// What the game's widgets share: the blue of every text, the system fonts, the click sound,
// the labelled button's text.

#include "engine/core/Geometry.h"

namespace widget_style {

constexpr engine::Color3B kTextBlue{34, 164, 255};
// High contrast's ink: a deep shade of the blue, 10.8:1 on the play screen's cream panel
// (#FFF6E6) and 11.6:1 on the pop-ups' and buttons' white, where the blue gives 2.5:1.
constexpr engine::Color3B kTextDark{10, 58, 102};
// Larger text: page texts and option labels at this many times their size.
constexpr float kLargeTextScale = 1.25f;
constexpr const char* kButtonFont = "Arial Bold";
constexpr const char* kPopupFont = "Arial Rounded MT Bold";
constexpr const char* kClickSound = "click.ogg";

// The labelled button's text: centred in the button's picture less an inset each way (a
// picture smaller than the inset leaves no room at all).
constexpr float kButtonTextSize = 12.0f;
constexpr float kButtonTextInset = 20.0f;
constexpr engine::Size buttonTextArea(const engine::Size& picture) {
  return engine::Size(picture.width > kButtonTextInset ? picture.width - kButtonTextInset : 0.0f,
                      picture.height > kButtonTextInset ? picture.height - kButtonTextInset : 0.0f);
}

}  // namespace widget_style
