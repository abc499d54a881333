/*
 * Forwards start, stop and progress to a wrapped action, with the progress first put through the
 * derived class's easeTime.
 */
#include "engine/actions/EaseAction.h"

#include "engine/core/Log.h"

namespace eng {

// Derived init methods must pass on a false result: the other methods use inner unchecked.
bool EaseAction::initEase(FiniteTimeAction* action, float easeRate, const char* kind) {
  if (!action) {
    logAt(LogLevel::Warning, "engine", "%s: no action to ease", kind);
    return false;
  }
  inner = action;
  rate = easeRate;
  setDuration(action->getDuration());
  return true;
}

void EaseAction::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  inner->startWithTarget(node);
}

void EaseAction::stop() {
  inner->stop();
  FiniteTimeAction::stop();
}

void EaseAction::update(float t) {
  inner->update(easeTime(t));
}

}  // namespace eng
