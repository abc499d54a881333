#pragma once

#include <string>

#include "story/Message.h"

namespace eng {
class Label;
}

// The white card story window ("fade"): one centred text that fades in over 0.8 s and then
// waits for a tap. Clearing the card keeps its state, so reading simply goes on. The backdrop
// and the label are children; the window keeps a raw pointer to the label.
class FADEMessage : public Message {
 public:
  static FADEMessage* create();
  bool init() override;

  void addText(std::string text) override;
  void deleteText() override;
  void next() override;

  eng::Label* getLabel() const { return label; }

  static constexpr float FADE_SECONDS = 0.8f;

 private:
  eng::Label* label = nullptr;
};
