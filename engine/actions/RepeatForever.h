// Repeats a finite action without end: each time it completes it restarts in the same step with
// the time left over (an inner action of duration 0 runs once per step). Retains the inner action.
#pragma once

#include "engine/scene/Action.h"
#include "engine/scene/FiniteTimeAction.h"
#include "engine/core/RefPtr.h"

namespace eng {

class RepeatForever : public Action {
 public:
  static RepeatForever* create(FiniteTimeAction* action);
  bool init(FiniteTimeAction* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  bool step(float dt) override;
  bool isDone() const override { return false; }
  FiniteTimeAction* getInnerAction() const { return inner.get(); }

 private:
  RefPtr<FiniteTimeAction> inner;
};

}  // namespace eng
