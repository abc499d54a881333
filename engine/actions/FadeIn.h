// Fades the node's opacity from its current value to 255 over the duration.
#pragma once

#include "engine/actions/FadeTo.h"

namespace eng {

class FadeIn : public FadeTo {
 public:
  static FadeIn* create(float duration);
  bool init(float duration);
};

}  // namespace eng
