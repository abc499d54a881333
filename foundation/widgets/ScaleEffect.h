#pragma once

#include "engine/core/Geometry.h"

namespace eng {
class Sprite;
}

// The pop of a sprite: a copy laid exactly over it grows and fades out, then removes itself.
// The sprite itself is not touched; it must have a parent, which receives the copy.
class ScaleEffect {
 public:
  static void setScaleEffect(float duration, eng::Sprite* sprite, eng::Vec2 anchor, float factor);

  static constexpr float EASE_RATE = 1.5f;
};
