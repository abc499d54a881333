#include "engine/actions/EaseIn.h"

#include <cmath>

namespace eng {

EaseIn* EaseIn::create(FiniteTimeAction* action, float rate) {
  return createAutoreleased<EaseIn>(action, rate);
}

bool EaseIn::init(FiniteTimeAction* action, float easeRate) {
  return initEase(action, easeRate, "EaseIn");
}

float EaseIn::ease(float t, float rate) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (rate <= 0) return t;  // a rate that means nothing leaves the timing alone
  return std::pow(t, rate);
}

float EaseIn::easeTime(float t) const {
  return ease(t, rate);
}

}  // namespace eng
