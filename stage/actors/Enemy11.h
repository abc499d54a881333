#pragma once

#include "stage/actors/Enemy.h"

// Enemy kind 11, layout keyword "enemy11": drifts down with the stage only, firing braking rings of
// eight; three rings on hell and spiralling rings on god. It carries four skill items.
class Enemy11 : public Enemy {
 public:
  static Enemy11* create(eng::Vec2 position, StageScene* scene);
  using Enemy::init;
  bool init(eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
  void attack() override;
  void hellAttack() override;
  void godAttack() override;
};
