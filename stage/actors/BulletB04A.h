#pragma once

#include "stage/actors/Bullet.h"

// An enemy shot that stops at its stop age, changes its picture, and 30 steps later sets off
// towards the main character. Fields and ownership as for Bullet.
class BulletB04A : public Bullet {
 public:
  static BulletB04A* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int power,
                            int stopAge, int speed, StageScene* scene);
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int power, int stopAge,
            int speed, StageScene* scene);

  bool exe() override;

 private:
  int stopAge = 0;
  float aimSpeed = 0.0f;
};
