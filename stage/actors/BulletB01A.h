#pragma once

#include "stage/actors/Bullet.h"

// A shot that brakes for 40 steps, holds, then bursts forward on nine steps.
// Fired by a boss and by one of the player's shots; fields and ownership as for Bullet.
class BulletB01A : public Bullet {
 public:
  static BulletB01A* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int power,
                            StageScene* scene);
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int power,
            StageScene* scene);

  bool exe() override;
};
