/*
 * Turns a percentage into a cropped quad. The setters clamp their input, getVisibleFraction
 * derives a sub-rectangle in 0..1 from percentage, midpoint and change rate, and draw scales that
 * rectangle twice: by the content size for the quad and by the sprite's texture rectangle for the
 * picture. The sprite is not added as a child; it supplies texture, colour, opacity and flips,
 * which are read at draw time.
 */
#include "engine/scene/ProgressBar.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

ProgressBar::ProgressBar() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

ProgressBar* ProgressBar::create(Sprite* sprite) {
  return createAutoreleased<ProgressBar>(sprite);
}

bool ProgressBar::init() {
  return Node::init();
}

bool ProgressBar::init(Sprite* value) {
  if (!Node::init()) return false;
  if (!value) logAt(LogLevel::Warning, "engine", "ProgressBar: no sprite; the bar stays empty");
  setSprite(value);
  return true;
}

void ProgressBar::setSprite(Sprite* value) {
  sprite = value;
  // The size is copied at this call, so a sprite resized later needs another setSprite to change
  // the bar.
  setContentSize(value ? value->getContentSize() : Size::ZERO);
}

void ProgressBar::setPercentage(float value) {
  // NaN and out-of-range values land inside 0..100.
  percentage = value > 0 ? std::min(value, 100.0f) : 0.0f;
}

void ProgressBar::setMidpoint(const Vec2& value) {
  midpoint = Vec2(std::clamp(value.x, 0.0f, 1.0f), std::clamp(value.y, 0.0f, 1.0f));
}

void ProgressBar::setBarChangeRate(const Vec2& value) {
  barChangeRate = Vec2(std::clamp(value.x, 0.0f, 1.0f), std::clamp(value.y, 0.0f, 1.0f));
}

Rect ProgressBar::getVisibleFraction() const {
  const float alpha = percentage / 100.0f;
  // Along an axis with change rate r the bar shows (1 - r) + r x alpha of the sprite, placed
  // around the midpoint and pushed back inside the sprite.
  auto axis = [alpha](float rate, float mid, float& start, float& length) {
    // With rate 1, midpoint 0.5 and 25 percent, length is 0.25 and start 0.5 - 0.125 = 0.375; with
    // rate 0, length stays 1 and start 0.
    length = (1.0f - rate) + rate * alpha;
    start = mid - length * mid;
    start = std::clamp(start, 0.0f, 1.0f - length);
  };
  float x, w, y, h;
  axis(barChangeRate.x, midpoint.x, x, w);
  axis(barChangeRate.y, midpoint.y, y, h);
  return Rect(x, y, w, h);
}

void ProgressBar::draw(Renderer* renderer, const AffineTransform& toWorld, uint8_t shownOpacity,
                       const Color3B& shownColor) {
  if (!sprite || shownOpacity == 0) return;
  const Size& size = getContentSize();
  Rect f = getVisibleFraction();
  if (f.size.width <= 0 || f.size.height <= 0 || size.width <= 0 || size.height <= 0) return;
  Rect quad(f.origin.x * size.width, f.origin.y * size.height, f.size.width * size.width,
            f.size.height * size.height);
  const Color3B& own = sprite->getColor();
  Color4B tint(static_cast<uint8_t>(shownColor.r * own.r / 255),
               static_cast<uint8_t>(shownColor.g * own.g / 255),
               static_cast<uint8_t>(shownColor.b * own.b / 255),
               static_cast<uint8_t>(shownOpacity * sprite->getOpacity() / 255));
  Texture* texture = sprite->getTexture();
  if (!texture) {
    renderer->drawSolidRect(quad, toWorld, tint);
    return;
  }
  const Rect& r = sprite->getTextureRect();
  float fx = sprite->isFlippedX() ? 1.0f - f.getMaxX() : f.origin.x;
  // Texture rows run down while the fraction runs up, so the unflipped offset is measured from the
  // top: a visible 0..0.25 starts at 0.75. A flip mirrors this.
  float fy = sprite->isFlippedY() ? f.origin.y : 1.0f - f.getMaxY();
  Rect tex(r.origin.x + fx * r.size.width, r.origin.y + fy * r.size.height,
           f.size.width * r.size.width, f.size.height * r.size.height);
  renderer->drawQuad(texture, tex, quad, toWorld, tint, sprite->isFlippedX(), sprite->isFlippedY());
}

}  // namespace eng
