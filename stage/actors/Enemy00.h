#pragma once

#include "stage/actors/Enemy.h"

// Enemy kind 00, layout keyword "enemy0": hops down the window firing single aimed shots; three in
// a row on hell, and shots that stop and re-aim on god.
class Enemy00 : public Enemy {
 public:
  static Enemy00* create(eng::Vec2 position, StageScene* scene);
  using Enemy::init;
  bool init(eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
  void move() override;
  void attack() override;
  void hellAttack() override;
  void godAttack() override;
};
