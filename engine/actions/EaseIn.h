// Runs a finite action with its progress reshaped by f(t) = t^rate; same duration as the inner
// action, which it retains.
#pragma once

#include "engine/actions/EaseAction.h"

namespace eng {

class EaseIn : public EaseAction {
 public:
  static EaseIn* create(FiniteTimeAction* action, float rate);
  bool init(FiniteTimeAction* action, float rate);
  // The eased progress for t in 0..1.
  static float ease(float t, float rate);

 protected:
  float easeTime(float t) const override;
};

}  // namespace eng
