#pragma once

#include "engine/scene/Node.h"

namespace eng {
class ClippingRectangleNode;
class Sprite;
}  // namespace eng

// The boss-battle banner shown when a boss enters: scrolling and rotating layers, the boss's
// portrait with two after-images and two blinking labels sliding out at the screen's edges. The
// stage adds it to its game layer; it removes itself 4.6 s after start(). Every part is a child.
class BossAnimation : public eng::Node {
 public:
  static constexpr float LIFE = 4.6f;

  static BossAnimation* create(int boss);
  using eng::Node::init;
  bool init(int boss);

  void start();

  eng::Sprite* getBottomLabel() const { return bottomLabel; }
  eng::Sprite* getTopLabel() const { return topLabel; }
  eng::Sprite* getBack() const { return back; }
  eng::Sprite* getLayer3() const { return layer3; }
  eng::Sprite* getPortrait() const { return portrait; }

 private:
  // Fade in over 0.3 s, hold, fade out at 4.0 s; slide by `slide`; blink black and blue.
  static void runLabel(eng::Sprite* label, eng::Vec2 slide);
  void addAfterImage(int zOffset, float ratio, float rate);

  eng::Sprite* bottomLabel = nullptr;
  eng::Sprite* topLabel = nullptr;
  eng::Sprite* back = nullptr;
  eng::Sprite* layer1 = nullptr;
  eng::Sprite* layer2 = nullptr;
  eng::Sprite* layer3 = nullptr;
  eng::ClippingRectangleNode* layer3Clip = nullptr;
  eng::Sprite* layer2Copy = nullptr;
  eng::Sprite* portrait = nullptr;
};
