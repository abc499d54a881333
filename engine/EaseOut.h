// Runs a finite action with its progress reshaped by f(t) = t^(1/rate); same duration as the inner
// action, which it retains.
#pragma once

#include "engine/FiniteTimeAction.h"
#include "engine/RefPtr.h"

namespace eng {

class EaseOut : public FiniteTimeAction {
 public:
  static EaseOut* create(FiniteTimeAction* action, float rate);
  bool init(FiniteTimeAction* action, float rate);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  // The eased progress for t in 0..1.
  static float ease(float t, float rate);

 private:
  RefPtr<FiniteTimeAction> inner;
  float rate = 1;
};

}  // namespace eng
