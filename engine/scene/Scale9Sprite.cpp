/*
 * Stretches a picture by drawing up to nine quads. The init methods store the texture, derive the
 * cap insets from it and start at the picture's own size; a later content size changes just the
 * quads. draw cuts the texture at the insets, cuts the node at matching positions and pairs the
 * cells, tinting them alike.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

Scale9Sprite::Scale9Sprite() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& insets) {
  Scale9Sprite* sprite = createAutoreleased<Scale9Sprite>();
  if (sprite) sprite->initWithFile(file, insets);
  return sprite;
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture* texture, const Rect& insets) {
  Scale9Sprite* sprite = createAutoreleased<Scale9Sprite>();
  if (sprite) sprite->initWithTexture(texture, insets);
  return sprite;
}

bool Scale9Sprite::init() {
  return Node::init();
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& insets) {
  // A missing picture leaves an empty node; the cache has logged the name.
  return initWithTexture(TextureCache::getInstance()->addImage(file), insets);
}

bool Scale9Sprite::initWithTexture(Texture* value, const Rect& insets) {
  texture = value;
  // The texture must be stored first, because the insets are measured against its size; without a
  // texture they collapse to zero.
  setCapInsets(insets);
  setContentSize(getOriginalSize());
  return true;
}

Size Scale9Sprite::getOriginalSize() const {
  return texture ? texture->getContentSize() : Size::ZERO;
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
  Size original = getOriginalSize();
  if (insets.size.width <= 0 && insets.size.height <= 0 && insets.origin == Vec2::ZERO) {
    capInsets =
        Rect(original.width / 3, original.height / 3, original.width / 3, original.height / 3);
    return;
  }
  // Keep the centre inside the picture whatever the caller gave.
  float x = std::clamp(insets.origin.x, 0.0f, original.width);
  float y = std::clamp(insets.origin.y, 0.0f, original.height);
  // The origin is clamped before the size, so the upper bound can't go negative: in a picture 30
  // wide, x 20 and width 15 give width 10.
  float w = std::clamp(insets.size.width, 0.0f, original.width - x);
  float h = std::clamp(insets.size.height, 0.0f, original.height - y);
  capInsets = Rect(x, y, w, h);
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& toWorld, uint8_t shownOpacity,
                        const Color3B& shownColor) {
  const Size& size = getContentSize();
  if (!texture || shownOpacity == 0 || size.width <= 0 || size.height <= 0) return;
  Size original = getOriginalSize();
  // Texture columns and rows (rows downwards from the top edge).
  float tu[4] = {0, capInsets.getMinX(), capInsets.getMaxX(), original.width};
  float tv[4] = {0, capInsets.getMinY(), capInsets.getMaxY(), original.height};
  float left = tu[1], right = original.width - tu[2];
  float top = tv[1], bottom = original.height - tv[2];
  // Too small for the caps: shrink the caps in proportion, no centre.
  float sx = left + right > size.width ? size.width / (left + right) : 1.0f;
  float sy = top + bottom > size.height ? size.height / (top + bottom) : 1.0f;
  // A 30 wide picture cut in thirds and stretched to 100 gives columns 0, 10, 90, 100. At 15 wide,
  // sx is 0.75 and both inner edges meet at 7.5. The bottom cap comes first in y because node
  // space runs upwards.
  float x[4] = {0, left * sx, size.width - right * sx, size.width};
  float y[4] = {0, bottom * sy, size.height - top * sy, size.height};
  Color4B tint(shownColor, shownOpacity);
  for (int row = 0; row < 3; ++row) {
    // Node rows run upwards, so the bottom node row shows the last texture row.
    int tRow = 2 - row;
    for (int col = 0; col < 3; ++col) {
      Rect quad(x[col], y[row], x[col + 1] - x[col], y[row + 1] - y[row]);
      Rect tex(tu[col], tv[tRow], tu[col + 1] - tu[col], tv[tRow + 1] - tv[tRow]);
      // Skips cells without area, such as the centre of a shrunken sprite or a cap whose inset is
      // zero.
      if (quad.size.width <= 0 || quad.size.height <= 0) continue;
      if (tex.size.width <= 0 || tex.size.height <= 0) continue;
      renderer->drawQuad(texture.get(), tex, quad, toWorld, tint);
    }
  }
}

}  // namespace eng
