/*
 * Keeps its fill as the node's colour and opacity and draws it as one rectangle over the content
 * size; the shorter init() overloads end in the one taking a size.
 */
#include "engine/scene/LayerColor.h"

#include "engine/scene/Director.h"
#include "engine/render/Renderer.h"

namespace eng {

LayerColor::LayerColor() = default;

LayerColor* LayerColor::create(const Color4B& color) {
  return createAutoreleased<LayerColor>(color);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init() {
  return init(Color4B(0, 0, 0, 0));
}

bool LayerColor::init(const Color4B& color) {
  Size size = Director::getInstance()->getVisibleSize();
  return init(color, size.width, size.height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
  if (!Layer::init()) return false;
  // Has to follow Layer::init(), which sets the full visible size.
  setContentSize(Size(width, height));
  setColor(Color3B(color.r, color.g, color.b));
  setOpacity(color.a);
  return true;
}

// opacity and color arrive already combined with the parent's by visit(), so the node's own fields
// are not applied again.
void LayerColor::draw(Renderer* renderer, const AffineTransform& toWorld, uint8_t opacity,
                      const Color3B& color) {
  const Size& size = getContentSize();
  if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
  renderer->drawSolidRect(Rect(0, 0, size.width, size.height), toWorld, Color4B(color, opacity));
}

}  // namespace eng
