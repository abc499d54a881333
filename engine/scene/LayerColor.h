// A layer filled with one colour. The colour's alpha becomes the node's opacity, so it fades like
// any other node.
#pragma once

#include "engine/scene/Layer.h"

namespace eng {

class LayerColor : public Layer {
 public:
  LayerColor();
  // Full-screen, or of the given size.
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init() override;
  virtual bool init(const Color4B& color);
  virtual bool init(const Color4B& color, float width, float height);

  void draw(Renderer* renderer, const AffineTransform& toWorld, uint8_t opacity,
            const Color3B& color) override;
};

}  // namespace eng
