#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

// One snow flake of the menus: it either falls and sways frame by frame (its owner calls exe()
// every frame) or bursts outward with timed actions and removes itself. The flake sprite is the
// node's only child.
class Snow : public eng::Node {
 public:
  enum MODE { MODE_FALL = 0, MODE_EXPLOSION = 1 };

  // A flake of a random falling size, 0.25 to 0.75.
  static Snow* create();
  // A flake of the given size with phase 0; a negative size means a random one. The picture is
  // the menus' flake unless another is named (the splash overlay's flakes close a grid).
  static Snow* create(float size, const std::string& picture = PICTURE);
  using eng::Node::init;
  bool init(float size, const std::string& picture);

  // Turns once every 5 s, for ever.
  void setFall();
  void setExplosion();
  // One frame; false once the flake has left its owner's list.
  bool exe();
  void move();
  bool inWindow();
  void explosion();

  int getMode() const { return mode; }
  float getSize() const { return size; }
  int getPhase() const { return phase; }

  static constexpr float TURN_TIME = 5.0f;
  static constexpr const char* PICTURE = "common_white_snow.png";

 private:
  static float randomSize();

  int mode = MODE_FALL;
  eng::Sprite* sprite = nullptr;
  float size = 0;
  int phase = 0;
};
