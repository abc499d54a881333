#pragma once

#include "stage/actors/Boss.h"

// Boss 00 ("boss-0"): hops from side to side above the line where it stopped sinking, firing
// drifting bursts at the main character, then rises and slams back onto that line in its
// "衝撃波" pattern with rings of bullets. Cycle of 280 ticks.
class Boss00 : public Boss {
 public:
  static constexpr int CYCLE = 280;

  static Boss00* create(eng::Vec2 position, StageScene* scene);
  using Enemy::init;
  bool init(eng::Vec2 position, StageScene* scene);

  void move() override;
  void pattern1();
  void pattern2();
  // n bullets aimed together, each drifting off with an acceleration of its own.
  void attack1(int n);
  void attack2();
  // A ring of 32 short-lived bullets.
  void attack3();
  void attack4();
  void attack5();

  int getFloorY() const { return floorY; }

 private:
  int floorY = 0;
};
