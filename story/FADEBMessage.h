#pragma once

#include "story/FadeCard.h"

// The black card story window ("fadeb"): one centred white text that fades in over 2 s and then
// waits for a tap.
class FADEBMessage : public FadeCard {
 public:
  static FADEBMessage* create();
  bool init() override;

  static constexpr float FADE_SECONDS = 2.0f;
};
