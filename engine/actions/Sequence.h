// Runs finite actions one after another; lasts the sum of their durations. When one completes,
// the next starts in the same step with the time left over (see Action.h). The sequence retains
// its actions.
#pragma once

#include <vector>

#include "engine/scene/FiniteTimeAction.h"
#include "engine/core/RefVector.h"

namespace eng {

class Sequence : public FiniteTimeAction {
 public:
  // Takes any number of actions; null entries (a failed create, a trailing nullptr) are skipped.
  template <class... Actions>
  static Sequence* create(Actions... actions) {
    return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
  }
  static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  RefVector<FiniteTimeAction> actions;
  std::vector<double> startTimes;
  size_t current = 0;
  bool currentStarted = false;
};

}  // namespace eng
