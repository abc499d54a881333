#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefVector.h"
#include "story/TypedMessage.h"

namespace eng {
class Label;
}

// The page story window ("nvl"): a full white page of black typewriter text, one label per
// "@n" line, without pauses, indicator or skip button. Placed from the engine's window size.
// The backdrop and the labels are children; the window retains its labels.
class NVLMessage : public TypedMessage {
 public:
  static NVLMessage* create();
  bool init() override;

  void addText(std::string text) override;
  void deleteText() override;
  void next() override;
  void update(float dt) override;

  static constexpr float TYPING_SPEED = 10.0f;

 private:
  eng::Vec2 firstLinePosition() const;
  void updateTyping(float dt);
  void updateSkip();
};
