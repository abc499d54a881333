#pragma once

#include <string>

#include "story/FadeCard.h"

// The white card story window ("fade"): one centred text that fades in over 0.8 s and then
// waits for a tap. Each text it is given is logged.
class FADEMessage : public FadeCard {
 public:
  static FADEMessage* create();
  bool init() override;

  void addText(std::string text) override;

  static constexpr float FADE_SECONDS = 0.8f;
};
