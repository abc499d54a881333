/*
 * Blends the x and y scale separately, from the values captured at start to their targets.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float duration, float scale) {
  // One factor serves both axes, so the three-argument init() covers both forms of create().
  return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  setDuration(duration);
  toX = scaleX;
  toY = scaleY;
  return true;
}

void ScaleTo::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  if (!node) return;
  fromX = node->getScaleX();
  fromY = node->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target) return;
  // At the end the targets are set as given, because the blend could be off by a rounding error.
  if (t >= 1) {
    target->setScale(toX, toY);
    return;
  }
  target->setScale(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
}

}  // namespace eng
