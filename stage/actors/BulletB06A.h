#pragma once

#include "stage/actors/Bullet.h"

// An enemy shot that brakes until its stop age, rests, and 30 steps later sets off towards
// the main character. Fields and ownership as for Bullet.
class BulletB06A : public Bullet {
 public:
  static BulletB06A* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int power,
                            int stopAge, float speed, StageScene* scene);
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int power, int stopAge,
            float speed, StageScene* scene);

  bool exe() override;

 private:
  int stopAge = 0;
  float aimSpeed = 0.0f;
};
