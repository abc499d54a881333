// A bar-type progress indicator over a sprite: it shows the part of the sprite that the
// percentage (0..100, clamped) uncovers. The bar change rate says which axes shrink ((1,0):
// pct x width at full height); the midpoint is where the bar grows from (x 0: from the left,
// x 1: from the right). The bar retains its sprite; its content size is the sprite's.
#pragma once

#include "engine/scene/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace eng {

class ProgressBar : public Node {
 public:
  ProgressBar();
  static ProgressBar* create(Sprite* sprite);
  bool init() override;
  virtual bool init(Sprite* sprite);

  void setPercentage(float percentage);
  float getPercentage() const { return percentage; }
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint; }
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return barChangeRate; }
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite.get(); }
  // The visible part of the sprite as fractions of its size (0..1, origin bottom-left).
  Rect getVisibleFraction() const;

  void draw(Renderer* renderer, const AffineTransform& toWorld, uint8_t opacity,
            const Color3B& color) override;

 private:
  RefPtr<Sprite> sprite;
  float percentage = 0;
  Vec2 midpoint = Vec2(0.5f, 0.5f);
  Vec2 barChangeRate = Vec2(1, 1);
};

}  // namespace eng
