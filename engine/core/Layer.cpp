/*
 * Sets up the full-screen nodes and draws filled rectangles. A scene and a layer take the
 * director's visible size when they are initialised, and a colour layer then replaces it with the
 * size it was asked for. A colour layer keeps its fill in the node's own colour and opacity, so
 * whatever changes those changes the rectangle too.
 */
#include "engine/core/Layer.h"

#include "engine/base/Trace.h"
#include "engine/core/Renderer.h"
#include "engine/runtime/Director.h"

namespace engine {

Scene* Scene::create() {
  return makeAutoreleased<Scene>();
}

bool Scene::init() {
  setAnchorPoint(Vec2(0.0f, 0.0f));
  // The size is read once, here; a later change of the visible size does not reach a scene that
  // already exists.
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

void Scene::onEnter() {
  // The base goes first, so the children have entered by the time the scene is reported.
  Node::onEnter();
  if (!isTransition()) Trace::emit("scene", {{"name", Value(getName())}});
}

Layer* Layer::create() {
  return makeAutoreleased<Layer>();
}

bool Layer::init() {
  setAnchorPoint(Vec2(0.0f, 0.0f));
  setContentSize(Director::getInstance()->getVisibleSize());
  return true;
}

ColorLayer* ColorLayer::create(const Color4B& color) {
  const Size size = Director::getInstance()->getVisibleSize();
  return create(color, size.width, size.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
  ColorLayer* layer = makeAutoreleased<ColorLayer>();
  if (layer && !layer->initWithColor(color, width, height)) return nullptr;
  return layer;
}

bool ColorLayer::init() {
  return Layer::init();
}

// The alpha becomes the node's opacity and the rest its colour; draw gets both back combined with
// what the parent passes down.
bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity,
                      const Color3B& displayedColor) {
  if (displayedOpacity == 0) return;
  const Size& size = getContentSize();
  const Color4B color(displayedColor, displayedOpacity);
  const Vertex corners[4] = {
      {toWorld.apply({0, 0}), {0, 0}, color},
      {toWorld.apply({size.width, 0}), {1, 0}, color},
      {toWorld.apply({size.width, size.height}), {1, 1}, color},
      {toWorld.apply({0, size.height}), {0, 1}, color},
  };
  // Without a texture the quad shows the plain vertex colour, and the texture coordinates have no
  // effect.
  renderer.drawQuad(nullptr, corners);
}

// The side strips are shortened by the width at both ends, so a translucent colour is not laid
// twice at the corners. With an outer size of 100 by 40 at (0, 0) and a width of 2, the bottom and
// top are 100 by 2 at y = 0 and 38, and the sides are 2 by 36 from y = 2.
void addColorRing(Node* parent, const Rect& outer, float width, const Color4B& colour) {
  const float w = outer.size.width, h = outer.size.height;
  const Rect strips[] = {
      Rect(outer.origin.x, outer.origin.y, w, width),                               // bottom
      Rect(outer.origin.x, outer.getMaxY() - width, w, width),                      // top
      Rect(outer.origin.x, outer.origin.y + width, width, h - 2 * width),           // left
      Rect(outer.getMaxX() - width, outer.origin.y + width, width, h - 2 * width),  // right
  };
  for (const Rect& strip : strips) {
    ColorLayer* layer = ColorLayer::create(colour, strip.size.width, strip.size.height);
    if (!layer) continue;
    layer->setPosition(strip.origin);
    parent->addChild(layer);
  }
}

}  // namespace engine
