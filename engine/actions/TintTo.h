// Changes the node's colour from its current value to a target over the duration.
#pragma once

#include "engine/scene/FiniteTimeAction.h"
#include "engine/core/Geometry.h"

namespace eng {

class TintTo : public FiniteTimeAction {
 public:
  static TintTo* create(float duration, const Color3B& color);
  bool init(float duration, const Color3B& color);
  void startWithTarget(Node* target) override;
  void update(float t) override;

 private:
  Color3B from;
  Color3B to;
};

}  // namespace eng
