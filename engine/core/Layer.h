#pragma once
// Full-screen nodes. A Scene is the root of what the director runs; a Layer is a node the
// size of the visible area that typically receives touches; a ColorLayer is a filled
// rectangle. All three are placed by their lower-left corner (anchor 0, 0).

#include <string>

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

  // A transition stands in for a scene while it fades from one to the next.
  virtual bool isTransition() const { return false; }
  // Reports "scene" to the trace with the scene's name (the game names a scene after the
  // class of its layer).
  void onEnter() override;
};

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
};

class ColorLayer : public Layer {
 public:
  static ColorLayer* create(const Color4B& color);
  static ColorLayer* create(const Color4B& color, float width, float height);
  bool init() override;
  bool initWithColor(const Color4B& color, float width, float height);

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity,
            const Color3B& displayedColor) override;
};

// A rectangular ring of solid colour, `width` wide, its outer edge on `outer` (in the parent's
// coordinates): four colour layers added to `parent`, the top and bottom ones across the
// corners. Outlines are drawn with it (the keyboard focus, high contrast's buttons).
void addColorRing(Node* parent, const Rect& outer, float width, const Color4B& colour);

}  // namespace engine
