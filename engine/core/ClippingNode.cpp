/*
 * Draws a node's subtree clipped to the transformed box of a stencil node. The stencil is only
 * measured here, through its content size and transform; without one the subtree is drawn
 * unclipped.
 */
#include "engine/core/ClippingNode.h"

#include "engine/core/Display.h"
#include "engine/core/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create(Node* stencil) {
  return makeAutoreleased<ClippingNode>(stencil);
}

bool ClippingNode::init(Node* stencil) {
  setAnchorPoint(Vec2(0.0f, 0.0f));
  stencil_ = stencil;
  return true;
}

void ClippingNode::setStencil(Node* stencil) {
  stencil_ = stencil;
  requestRedrawIfOnStage();
}

Rect ClippingNode::getClipRectInWorld() const {
  // This default result does not mean that everything is clipped away.
  if (!stencil_) return Rect();
  const Size& size = stencil_->getContentSize();
  const AffineTransform toWorld = getNodeToWorldTransform() * stencil_->getNodeToParentTransform();
  return toWorld.applyToRect(Rect(0, 0, size.width, size.height));
}

void ClippingNode::visit(Renderer& renderer, const VisitState& parent) {
  if (!isVisible()) return;
  if (!stencil_) {
    Node::visit(renderer, parent);
    return;
  }
  const Size& size = stencil_->getContentSize();
  // Applied right to left: stencil space, this node's space, its parent's, then the space of the
  // visit's transform.
  const AffineTransform toWorld =
      parent.transform * getNodeToParentTransform() * stencil_->getNodeToParentTransform();
  renderer.pushClipRect(toWorld.applyToRect(Rect(0, 0, size.width, size.height)));
  Node::visit(renderer, parent);
  // Must match the push above, or the clip would stay on for nodes drawn later.
  renderer.popClip();
}

}  // namespace engine
