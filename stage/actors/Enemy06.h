#pragma once

#include "stage/actors/Enemy.h"

// Enemy kind 06, layout keyword "enemy6": weaves across the window in steps of 5 firing aimed
// pairs, keeping its point value for life; fans of stopping, re-aiming shots on god.
class Enemy06 : public Enemy {
 public:
  static Enemy06* create(eng::Vec2 position, StageScene* scene);
  using Enemy::init;
  bool init(eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
  void move() override;
  void attack() override;
  void hardAttack() override;
  void hellAttack() override;
  void godAttack() override;
};
