#pragma once
// Shows its children only inside its stencil. Only rectangles are supported: the clip is
// the axis-aligned bounding box of the stencil node's content rectangle in world space, so a
// rotated stencil clips to its bounds, and the stencil's pixels do not matter.

#include "engine/core/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create(Node* stencil = nullptr);
  // This init overloads the base's, not hides it.
  using Node::init;
  bool init(Node* stencil);

  // The stencil is positioned in this node's coordinates; it is not drawn.
  void setStencil(Node* stencil);
  Node* getStencil() const { return stencil_.get(); }
  Rect getClipRectInWorld() const;

  void visit(Renderer& renderer, const VisitState& parent) override;

 private:
  RefPtr<Node> stencil_;
};

}  // namespace engine
