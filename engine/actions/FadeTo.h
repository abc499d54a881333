// Fades the node's opacity from its current value to a target over the duration.
#pragma once

#include <cstdint>

#include "engine/scene/FiniteTimeAction.h"
#include "engine/core/Geometry.h"

namespace eng {

class FadeTo : public FiniteTimeAction {
 public:
  static FadeTo* create(float duration, uint8_t opacity);
  bool init(float duration, uint8_t opacity);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  uint8_t from = 0;
  uint8_t to = 0;
};

}  // namespace eng
