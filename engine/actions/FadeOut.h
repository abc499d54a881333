// Fades the node's opacity from its current value to 0 over the duration.
#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

class FadeOut : public FadeTo {
 public:
  static FadeOut* create(float duration);
  bool init(float duration);
};

}  // namespace eng
