// Size and position of a page part that may be missing: the pages lay themselves out from their
// pictures, and a missing picture (logged where it was loaded) measures as an empty box at the
// origin instead of stopping the layout.
#pragma once

#include "engine/scene/Node.h"

inline eng::Size sizeOf(const eng::Node* node) {
  return node != nullptr ? node->getContentSize() : eng::Size(0, 0);
}

inline eng::Vec2 positionOf(const eng::Node* node) {
  return node != nullptr ? node->getPosition() : eng::Vec2(0, 0);
}
