// Runs finite actions together, all starting at once; lasts as long as its longest part.
// The spawn retains its actions;
#pragma once

#include <vector>

#include "engine/scene/FiniteTimeAction.h"
#include "engine/core/RefVector.h"

namespace eng {

class Spawn : public FiniteTimeAction {
 public:
  // Takes any number of actions; null entries (a failed create, a trailing nullptr) are skipped.
  template <class... Actions>
  static Spawn* create(Actions... actions) {
    return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
  }
  static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;

 private:
  RefVector<FiniteTimeAction> actions;
  std::vector<bool> finished;
};

}  // namespace eng
