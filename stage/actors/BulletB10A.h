#pragma once

#include "stage/actors/Bullet.h"

// An enemy shot that brakes, rests, then spirals outwards anticlockwise, speeding up. It is
// never removed for leaving the window (it may come back), only at age 601 or by a hit.
class BulletB10A : public Bullet {
 public:
  static constexpr int MAX_AGE = 600;

  static BulletB10A* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                            float speed, int power, StageScene* scene);
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, float speed, int power,
            StageScene* scene);

  bool exe() override;

 private:
  float spiralSpeed = 0.0f;
  float startHeading = 0.0f;
};
