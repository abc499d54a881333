#pragma once
// Where a node's content lies on the screen, as the player sees it: its box through every
// transform above it (scale and flips included), in design points.

#include <algorithm>
#include <cmath>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

namespace hvtest {

inline eng::Rect worldBox(eng::Node* node) {
  const eng::Size size = node->getContentSize();
  const eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
  const eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(size.width, size.height));
  return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                   std::abs(b.y - a.y));
}

}  // namespace hvtest
