#pragma once

#include "stage/actors/Enemy.h"

// Enemy kind 01, layout keyword "enemy1": hops down the window firing aimed pairs; a pair and a
// triple on hell, and full fans of nine on god.
class Enemy01 : public Enemy {
 public:
  static Enemy01* create(eng::Vec2 position, StageScene* scene);
  using Enemy::init;
  bool init(eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
  void move() override;
  void attack() override;
  void hellAttack() override;
  void godAttack() override;
};
