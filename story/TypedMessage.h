#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefVector.h"
#include "story/Message.h"

namespace eng {
class Label;
}

// Base of the story windows that type their text: the lines of the current text, one label per
// line stacked downwards, typed a few characters a tick and shown whole on a skip. The kinds make
// the labels and add them as children; this keeps them retained.
class TypedMessage : public Message {
 public:
  const eng::RefVector<eng::Label>& getLabels() const { return labels; }
  float getSpeed() const { return speed; }

 protected:
  // One tick of typing on the current line; true once the last line is complete.
  bool typeLine(float dt);
  // Every line still to come, whole and in its place.
  void showAllLines();
  // Drops the text and its labels; the next text starts at `origin`, typed at `typingSpeed`.
  void clearLines(eng::Vec2 origin, float typingSpeed);
  bool allLinesTyped() const { return lineIndex >= static_cast<int>(lines.size()); }

  std::vector<std::string> lines;
  eng::RefVector<eng::Label> labels;
  int lineIndex = 0;
  float elapsed = 0;
  float speed = 0;
  eng::Vec2 nextPos;
};
