#pragma once

#include "stage/actors/Bullet.h"

// An enemy shot that flies straight and at its burst age splits into a ring of nine plain
// bullets, the first aimed at the main character, handed to the stage's pending list.
class BulletB12A : public Bullet {
 public:
  static constexpr int RING_SIZE = 9;

  static BulletB12A* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                            int burstAge, int power, StageScene* scene);
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int burstAge, int power,
            StageScene* scene);

  bool exe() override;

 private:
  void burst();

  int burstAge = 0;
};
