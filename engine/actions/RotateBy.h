// Turns the node by an angle in degrees (positive clockwise) over the duration.
#pragma once

#include "engine/scene/FiniteTimeAction.h"
#include "engine/core/Geometry.h"

namespace eng {

class RotateBy : public FiniteTimeAction {
 public:
  static RotateBy* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float from = 0;
  float angle = 0;
};

}  // namespace eng
