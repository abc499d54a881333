#pragma once

#include "stage/actors/Enemy.h"

// Enemy kind 04, layout keyword "enemy4": the one kind that never fires. It rams the main character
// at 7 points a frame (homing every frame on hell and god) and is pushed back up after each ram.
class Enemy04 : public Enemy {
 public:
  static Enemy04* create(eng::Vec2 position, StageScene* scene);
  using Enemy::init;
  bool init(eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
  void move() override;
  void hellMove();
  void bound();

 private:
  float vx = 0.0f;
  float vy = 0.0f;
  int bounce = 0;
};
