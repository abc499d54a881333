#pragma once

#include "stage/actors/Boss.h"

// Boss 01 ("boss-1"): paces left and right firing aimed triples, then stands for its
// "ブリザード" (two streams of bullets turning in opposite senses) and its "ティリーキャノン"
// (rings, or on hell and god turning crosses). Cycle of 600 ticks.
class Boss01 : public Boss {
 public:
  static constexpr int CYCLE = 600;

  static Boss01* create(eng::Vec2 position, StageScene* scene);
  using Enemy::init;
  bool init(eng::Vec2 position, StageScene* scene);

  void move() override;
  void pattern1();
  void pattern2();
  void pattern3();
  // n aimed fans of three leaving together at falling speeds.
  using Enemy::attack;
  void attack(int n);
  // Step k of the two turning streams.
  void attack2(int k, float speed);
  // An aimed ring of eight at speed 2 + a / 2.
  void attack3(int a);
  // Nine bursting bullets turned by a sixteenth of a half turn per a.
  void attack4(int a);
};
