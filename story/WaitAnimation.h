#pragma once

#include <vector>

#include "engine/core/RefVector.h"
#include "engine/scene/Node.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng

// The blinking indicator of the framed story window: three snow flakes that spin in one after
// another while the window waits for a tap. It keeps its three endless sequences for restarts;
// the sprites are its children.
class WaitAnimation : public eng::Node {
 public:
  static WaitAnimation* create();
  bool init() override;

  void start();
  // Stops every flake and hides it.
  void stop();

  const std::vector<eng::Sprite*>& getSprites() const { return sprites; }

 private:
  // Endless: hide, wait d, spin half a turn while fading in over 0.7 s, wait 1.2 - d.
  static eng::Action* createSeq(float d);

  std::vector<eng::Sprite*> sprites;
  eng::RefVector<eng::Action> sequences;
};
