// An instant action that calls a function object once, at the action step where it is reached.
// The node stays alive while the function runs, so it may remove itself or its parent.
#pragma once

#include <functional>

#include "engine/scene/FiniteTimeAction.h"

namespace eng {

class CallFunc : public FiniteTimeAction {
 public:
  static CallFunc* create(std::function<void()> function);
  bool init(std::function<void()> function);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  std::function<void()> function;
  bool called = false;
};

}  // namespace eng
