// Base of the easing wrappers: runs a finite action, which it retains, over the same duration
// with its progress reshaped by the kind's curve.
#pragma once

#include "engine/scene/FiniteTimeAction.h"
#include "engine/core/RefPtr.h"

namespace eng {

class EaseAction : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 protected:
  // False (and a log line naming `kind`) without an action to ease.
  bool initEase(FiniteTimeAction* action, float rate, const char* kind);
  // The reshaped progress for t in 0..1.
  virtual float easeTime(float t) const = 0;

  RefPtr<FiniteTimeAction> inner;
  float rate = 1;
};

}  // namespace eng
