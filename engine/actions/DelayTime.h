// Does nothing for its duration (0 allowed); the spacer of sequences.
#pragma once

#include "engine/scene/FiniteTimeAction.h"

namespace eng {

class DelayTime : public FiniteTimeAction {
 public:
  static DelayTime* create(float duration);
  bool init(float duration);
  void update(float t) override {}
};

}  // namespace eng
