/*
 * Blends from the position captured at start to the fixed end point, overwriting whatever else
 * moved the node meanwhile.
 */
#include "engine/actions/MoveTo.h"

#include "engine/scene/Node.h"

namespace eng {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
  setDuration(duration);
  to = position;
  return true;
}

void MoveTo::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  if (node) from = node->getPosition();
}

void MoveTo::update(float t) {
  if (!target) return;
  // The end point is set directly because the blend could miss it by a rounding error.
  target->setPosition(t >= 1 ? to : from + (to - from) * t);
}

}  // namespace eng
