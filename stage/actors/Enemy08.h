#pragma once

#include "stage/actors/Enemy.h"

// Enemy kind 08, layout keyword "enemy8": flies straight at where the main character stood when it
// entered, 3 points a frame, firing aimed shots; a bursting shot on god.
class Enemy08 : public Enemy {
 public:
  static Enemy08* create(eng::Vec2 position, StageScene* scene);
  using Enemy::init;
  bool init(eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
  void move() override;
  void attack() override;
  void hellAttack() override;
  void godAttack() override;

 private:
  float vx = 0.0f;
  float vy = 0.0f;
};
