// A node that draws its children only inside a rectangle of its own node space (a scissor).
// Under rotation the clip is the bounding box of the turned rectangle.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class ClippingRectangleNode : public Node {
 public:
  ClippingRectangleNode();
  static ClippingRectangleNode* create();
  static ClippingRectangleNode* create(const Rect& clippingRegion);
  bool init() override;
  virtual bool init(const Rect& clippingRegion);

  void setClippingRegion(const Rect& region) { clippingRegion = region; }
  const Rect& getClippingRegion() const { return clippingRegion; }
  void setClippingEnabled(bool enabled) { clippingEnabled = enabled; }
  bool isClippingEnabled() const { return clippingEnabled; }

  void visit(Renderer* renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity,
             const Color3B& parentColor) override;

 private:
  Rect clippingRegion;
  bool clippingEnabled = true;
};

}  // namespace eng
