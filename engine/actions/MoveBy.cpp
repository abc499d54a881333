#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace eng {

MoveBy* MoveBy::create(float duration, const Vec2& offset) {
  return createAutoreleased<MoveBy>(duration, offset);
}

bool MoveBy::init(float duration, const Vec2& offset) {
  setDuration(duration);
  delta = offset;
  return true;
}

void MoveBy::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  if (node) from = node->getPosition();
  applied = from;
}

void MoveBy::update(float t) {
  if (!target) return;
  // Movement made by others meanwhile (another action, the game) is kept, not undone.
  from += target->getPosition() - applied;
  applied = from + delta * t;
  target->setPosition(applied);
}

}  // namespace eng
