#pragma once

#include "foundation/ModalLayer.h"

// The result screen opened over a finished stage: it turns the run into saved progress, posts
// the score and shows the window with its gauges.
class ResultLayer : public ModalLayer {
 public:
  static ResultLayer* create();
  bool init() override;
  void back() override;
};
