// Moves the node from its current position to a point over the duration.
#pragma once

#include "engine/scene/FiniteTimeAction.h"
#include "engine/core/Geometry.h"

namespace eng {

class MoveTo : public FiniteTimeAction {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 from;
  Vec2 to;
};

}  // namespace eng
