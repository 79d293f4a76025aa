#pragma once
// Where the play screen puts the page text and the option buttons, and the frame they sit
// in: the one copy of these numbers. The play scene is built from them, and storycheck
// measures the story's texts against them, so a text that fits there fits on the screen.
//
// Positions are centre points relative to the screen's centre (cx, cy), y up, in design
// units; they hold for both screen heights, since everything here is placed from the
// centre.

#include "engine/core/Geometry.h"
#include "widgets/WidgetStyle.h"

namespace play_layout {

// ---- the page text ----
// A label as wide as the screen less a margin on each side and 200 high; its text is
// left-aligned and centred vertically on the label's centre, so a text of height h
// covers kPageTextCentre.y ± h / 2 whatever the label's own height.
constexpr const char* kPageTextFont = "Arial Bold";
constexpr float kPageTextSize = 14.0f;
constexpr float kPageTextSideMargin = 10.0f;
constexpr float kPageTextAreaHeight = 200.0f;
constexpr engine::Vec2 kPageTextCentre{0.0f, -40.0f};

constexpr engine::Size pageTextArea(float screenWidth) {
  return engine::Size(screenWidth - 2.0f * kPageTextSideMargin, kPageTextAreaHeight);
}

// Larger text (the reading-comfort setting): 1.25 times the size, and centred in the room
// the panel has between its top border (cy - 7.5) and the option buttons' top (cy - 112),
// at cy - 59.75, so that it may be 104.5 high instead of 65: five lines at size 17.5 where
// the usual place takes three.
constexpr float kLargePageTextSize = kPageTextSize * widget_style::kLargeTextScale;
constexpr engine::Vec2 kLargePageTextCentre{0.0f, -59.75f};

// ---- the option buttons ----
// A on the right, B on the left; their size is their picture's.
constexpr const char* kOptionPicture = "play_btn_bg.png";
constexpr engine::Vec2 kOptionACentre{80.0f, -140.0f};
constexpr engine::Vec2 kOptionBCentre{-80.0f, -140.0f};

// Their labels are the labelled button's text, the same on every button of the game, so
// its numbers are the button's own (widgets/WidgetStyle.h).
constexpr const char* kOptionTextFont = widget_style::kButtonFont;
constexpr float kOptionTextSize = widget_style::kButtonTextSize;
constexpr float kLargeOptionTextSize = kOptionTextSize * widget_style::kLargeTextScale;
constexpr engine::Size optionTextArea(const engine::Size& picture) {
  return widget_style::buttonTextArea(picture);
}

// ---- the frame ----
// play_bg.png lies over the whole screen, centred on it: a blue border with a window onto
// the stage above and the cream text panel below. Its numbers come from its drawing,
// assets/art/play_bg.svg, whose user units are design units (320 x 568, y down from the
// top, rasterised at 2x): the panel is the rect x 4, y 290, 312 x 220, rx 16, stroked 3
// wide on that edge, so the border's inside edge is 1.5 further in: x 5.5 to 314.5,
// y 291.5 to 508.5. Centred on a 568-high frame that is cy - 7.5 to cy - 224.5.
//
// The page text's label (cy + 60 down to cy - 140, x 10 to 310) begins 67.5 above the
// panel's top border, over the stage's window, but lies within the panel from side to
// side. So what limits a text is the panel's top border above and the option buttons' top
// below (cy - 112 with their 56-high picture; on a page without options, the panel's
// bottom): centred at cy - 40, a text may be twice 32.5 high, 65, which three lines at
// size 14 fit and four do not.
constexpr const char* kFramePicture = "play_bg.png";
constexpr engine::Size kFrameSize{320.0f, 568.0f};
// The inside of the panel's border, in the frame picture's own coordinates (from its top
// left corner, y down).
constexpr engine::Rect kPanelInsideInFrame{5.5f, 291.5f, 309.0f, 217.0f};

// The panel's inside edges, y up from the screen's centre.
constexpr float panelInsideTop() {
  return kFrameSize.height * 0.5f - kPanelInsideInFrame.origin.y;
}
constexpr float panelInsideBottom() {
  return kFrameSize.height * 0.5f -
         (kPanelInsideInFrame.origin.y + kPanelInsideInFrame.size.height);
}

}  // namespace play_layout
