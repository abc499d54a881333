// Scales the node from its current x and y scale to targets over the duration.
#pragma once

#include "engine/scene/FiniteTimeAction.h"

namespace eng {

class ScaleTo : public FiniteTimeAction {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  float fromX = 1, fromY = 1;
  float toX = 1, toY = 1;
};

}  // namespace eng
