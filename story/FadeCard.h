#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "story/Message.h"

namespace eng {
class Label;
}

// A card story window: a full-screen backdrop and one centred text that fades in and then waits
// for a tap. The kinds choose the backdrop colour, the label and the fade time. Clearing the card
// keeps its state, so reading simply goes on. The backdrop and the label are children; the card
// keeps a raw pointer to the label.
class FadeCard : public Message {
 public:
  void addText(std::string text) override;
  void deleteText() override;
  void next() override;

  eng::Label* getLabel() const { return label; }

 protected:
  // Puts up the backdrop and the label (not yet a child), centred on the window.
  bool initCard(const eng::Color4B& backdrop, eng::Label* text, float fadeSeconds);

 private:
  eng::Label* label = nullptr;
  float fadeSeconds = 0;
};
