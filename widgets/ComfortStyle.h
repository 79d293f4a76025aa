#pragma once
// How the reading-comfort settings change what the widgets draw: the dark ink of high
// contrast and the outline round a button. With both settings off nothing here adds or
// changes anything, so the game looks exactly as it always did.

#include "app/GameApp.h"
#include "engine/core/Layer.h"
#include "engine/core/Node.h"
#include "widgets/WidgetStyle.h"

namespace comfort_style {

// The outline's width in design units, and the tag of the node that holds its bars.
constexpr float kOutlineWidth = 2.0f;
constexpr int kOutlineTag = 7201;

// A setting of the player's; off without an application object (widget tests, tools).
inline bool isOn(Comfort comfort) {
  GameApp* app = GameApp::getInstance();
  return app && app->getComfort(comfort);
}

// The colour a text is drawn in: its usual one, or the dark ink under high contrast.
inline engine::Color3B textColour(const engine::Color3B& usual, bool highContrast) {
  return highContrast ? widget_style::kTextDark : usual;
}

// A dark frame just outside the rectangle (0, 0)-(size) of `node`, or none. Its bars are
// children of the node, so they scale, move and fade with it.
inline void setOutline(engine::Node* node, const engine::Size& size, bool shown) {
  if (!node) return;
  node->removeChildByTag(kOutlineTag, true);
  if (!shown || size.width <= 0.0f || size.height <= 0.0f) return;
  const float w = kOutlineWidth;
  engine::Node* frame = engine::Node::create();
  engine::addColorRing(frame, engine::Rect(-w, -w, size.width + 2 * w, size.height + 2 * w), w,
                       engine::Color4B(widget_style::kTextDark, 255));
  frame->setCascadeOpacityEnabled(true);
  node->addChild(frame, 2, kOutlineTag);
}

}  // namespace comfort_style
