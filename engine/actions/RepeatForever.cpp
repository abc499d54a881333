/*
 * Keeps one inner action running by starting it again on the same node whenever it completes.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/core/Log.h"

namespace eng {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
  if (!action) {
    logAt(LogLevel::Warning, "engine", "RepeatForever: no action to repeat");
    return false;
  }
  inner = action;
  return true;
}

void RepeatForever::startWithTarget(Node* node) {
  Action::startWithTarget(node);
  inner->startWithTarget(node);
}

void RepeatForever::stop() {
  inner->stop();
  Action::stop();
}

bool RepeatForever::step(float dt) {
  // A negative result means the inner action is still running and ends the loop; zero or more is
  // the time it left over.
  double left = inner->advance(dt);
  // The target is tested again because a callback inside advance() may have stopped this action.
  while (left >= 0 && target) {
    inner->startWithTarget(target);
    // An inner action without duration runs once per step instead of looping in place.
    if (inner->getDuration() <= 0) break;
    left = inner->advance(left);
  }
  return false;
}

}  // namespace eng
