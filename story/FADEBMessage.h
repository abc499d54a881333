#pragma once

#include <string>

#include "story/Message.h"

namespace eng {
class Label;
}

// The black card story window ("fadeb"): one centred white text that fades in over 2 s and then
// waits for a tap. Clearing the card keeps its state, so reading simply goes on. The backdrop
// and the label are children; the window keeps a raw pointer to the label.
class FADEBMessage : public Message {
 public:
  static FADEBMessage* create();
  bool init() override;

  void addText(std::string text) override;
  void deleteText() override;
  void next() override;

  eng::Label* getLabel() const { return label; }

  static constexpr float FADE_SECONDS = 2.0f;

 private:
  eng::Label* label = nullptr;
};
