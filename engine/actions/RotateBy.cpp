/*
 * Computes each rotation from the angle captured at start, so rounding does not add up over
 * updates: from 30, turning by 90, t = 0.5 gives 75.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace eng {

RotateBy* RotateBy::create(float duration, float degrees) {
  return createAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
  setDuration(duration);
  angle = degrees;
  return true;
}

void RotateBy::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  if (node) from = node->getRotation();
}

void RotateBy::update(float t) {
  if (target) target->setRotation(from + angle * t);
}

}  // namespace eng
