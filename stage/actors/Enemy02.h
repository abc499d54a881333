#pragma once

#include "stage/actors/Enemy.h"

// Enemy kind 02, layout keyword "enemy2": hops down the window firing wide aimed triples; three
// widening fans on hell, and triples of bursting shots on god.
class Enemy02 : public Enemy {
 public:
  static Enemy02* create(eng::Vec2 position, StageScene* scene);
  using Enemy::init;
  bool init(eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
  void move() override;
  void attack() override;
  void hellAttack() override;
  void godAttack() override;
};
