#include "engine/actions/EaseOut.h"

#include <cmath>

namespace eng {

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate) {
  return createAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(FiniteTimeAction* action, float easeRate) {
  return initEase(action, easeRate, "EaseOut");
}

float EaseOut::ease(float t, float rate) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (rate <= 0) return t;  // a rate that means nothing leaves the timing alone
  return std::pow(t, 1.0f / rate);
}

float EaseOut::easeTime(float t) const {
  return ease(t, rate);
}

}  // namespace eng
