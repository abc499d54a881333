#pragma once

#include "stage/actors/Enemy.h"

// Enemy kind 05, layout keyword "enemy5": weaves across the window in steps of 8, with a few aimed
// shots early in its life and rings of stopping, re-aiming shots every 80 frames on god.
class Enemy05 : public Enemy {
 public:
  static Enemy05* create(eng::Vec2 position, StageScene* scene);
  using Enemy::init;
  bool init(eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
  void move() override;
  void attack() override;
  void hardAttack() override;
  void hellAttack() override;
  void godAttack() override;
};
