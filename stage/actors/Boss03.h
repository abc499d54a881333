#pragma once

#include "stage/actors/Boss.h"

// Boss 03 ("boss-3"): dashes in random directions and stops to fire aimed shots, glides back to
// the centre of the play window, then stands for its "アイスブレード": rings of blades that stop,
// turn and fly at the main character. Cycle of 300 ticks.
class Boss03 : public Boss {
 public:
  static constexpr int CYCLE = 300;

  static Boss03* create(eng::Vec2 position, StageScene* scene);
  using Enemy::init;
  bool init(eng::Vec2 position, StageScene* scene);

  void move() override;
  void pattern1();
  void pattern2();
  void pattern3();
  // One ring of sixteen blades (easy to hard).
  void attack1(int a);
  // Six rings of sixteen blades from random spots (hell and god).
  void attack2(int a);

 private:
  // Sixteen blades from `start` a sixteenth of a turn apart (turned by half of that when
  // `halfTurned`), each stopping after 20 frames and flying at the main character 30 later.
  void bladeRing(eng::Vec2 start, bool halfTurned);
};
