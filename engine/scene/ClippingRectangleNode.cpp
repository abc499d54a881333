/*
 * Pushes a clip on the renderer around the node's ordinary visit and pops it afterwards, or visits
 * unclipped when clipping is off; an invisible node returns before either.
 */
#include "engine/scene/ClippingRectangleNode.h"

#include "engine/render/Renderer.h"

namespace eng {

ClippingRectangleNode::ClippingRectangleNode() = default;

ClippingRectangleNode* ClippingRectangleNode::create() {
  return createAutoreleased<ClippingRectangleNode>();
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& region) {
  return createAutoreleased<ClippingRectangleNode>(region);
}

bool ClippingRectangleNode::init() {
  return Node::init();
}

bool ClippingRectangleNode::init(const Rect& region) {
  if (!Node::init()) return false;
  clippingRegion = region;
  return true;
}

void ClippingRectangleNode::visit(Renderer* renderer, const AffineTransform& parentToWorld,
                                  uint8_t parentOpacity, const Color3B& parentColor) {
  if (!isVisible()) return;
  if (!clippingEnabled) {
    Node::visit(renderer, parentToWorld, parentOpacity, parentColor);
    return;
  }
  // The region lies in this node's own space, so the clip needs the node's transform on top of the
  // parent's; Node::visit is still handed the parent's, as in the unclipped case.
  AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
  renderer->pushClip(toWorld.apply(clippingRegion));
  Node::visit(renderer, parentToWorld, parentOpacity, parentColor);
  renderer->popClip();
}

}  // namespace eng
