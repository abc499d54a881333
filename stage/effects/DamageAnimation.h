#pragma once

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

// The full-screen red flash when the main character is hit. The picture is its child; a flash
// already under way is not restarted.
class DamageAnimation : public eng::Node {
 public:
  static DamageAnimation* create();
  bool init() override;

  void start();
  bool isRunning() const { return running; }
  eng::Sprite* getSprite() const { return sprite; }

 private:
  bool running = false;
  eng::Sprite* sprite = nullptr;
};
