/*
 * Wraps a finite action and passes it t^(1/rate) in place of t, forwarding start and stop to it
 * along with the base class.
 */
#include "engine/EaseOut.h"

#include <cmath>

#include "engine/Log.h"

namespace eng {

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate) {
  return createAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(FiniteTimeAction* action, float easeRate) {
  if (!action) {
    logAt(LogLevel::Warning, "engine", "EaseOut: no action to ease");
    return false;
  }
  inner = action;
  rate = easeRate;
  // The duration is read once, so the inner action needs its final duration before it is wrapped.
  setDuration(action->getDuration());
  return true;
}

float EaseOut::ease(float t, float rate) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (rate <= 0) return t;  // a rate that means nothing leaves the timing alone
  // With rate 2, t = 0.25 gives 0.5: fast at first, then slowing.
  return std::pow(t, 1.0f / rate);
}

void EaseOut::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  inner->startWithTarget(node);
}

void EaseOut::stop() {
  inner->stop();
  FiniteTimeAction::stop();
}

void EaseOut::update(float t) {
  inner->update(ease(t, rate));
}

}  // namespace eng
