/*
 * Wraps a finite action and passes it t^rate in place of t, forwarding start and stop so that the
 * inner action follows the wrapper's life cycle.
 */
#include "engine/EaseIn.h"

#include <cmath>

#include "engine/Log.h"

namespace eng {

EaseIn* EaseIn::create(FiniteTimeAction* action, float rate) {
  return createAutoreleased<EaseIn>(action, rate);
}

bool EaseIn::init(FiniteTimeAction* action, float easeRate) {
  // The other methods use inner without a check, so a null action has to fail here.
  if (!action) {
    logAt(LogLevel::Warning, "engine", "EaseIn: no action to ease");
    return false;
  }
  inner = action;
  rate = easeRate;
  setDuration(action->getDuration());
  return true;
}

float EaseIn::ease(float t, float rate) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (rate <= 0) return t;  // a rate that means nothing leaves the timing alone
  // With rate 2, t = 0.5 gives 0.25: slow at first, then catching up.
  return std::pow(t, rate);
}

void EaseIn::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  inner->startWithTarget(node);
}

void EaseIn::stop() {
  inner->stop();
  FiniteTimeAction::stop();
}

void EaseIn::update(float t) {
  inner->update(ease(t, rate));
}

}  // namespace eng
