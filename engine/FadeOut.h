// Fades the node's opacity from its current value to 0 over the duration.
#pragma once

#include <cstdint>

#include "engine/FiniteTimeAction.h"

namespace eng {

class FadeOut : public FiniteTimeAction {
 public:
  static FadeOut* create(float duration);
  bool init(float duration);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  uint8_t from = 0;
};

}  // namespace eng
