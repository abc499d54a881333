// Moves the node by an offset from its position at the start, over the duration.
#pragma once

#include "engine/scene/FiniteTimeAction.h"
#include "engine/core/Geometry.h"

namespace eng {

class MoveBy : public FiniteTimeAction {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Vec2 from;
  Vec2 delta;
  Vec2 applied;
};

}  // namespace eng
