#pragma once

#include "stage/actors/Bullet.h"

// A shot of limited life: with a life of L it takes L + 2 steps unless it leaves the window
// or hits first. Fields and ownership as for Bullet.
class BulletB02A : public Bullet {
 public:
  static constexpr int DEFAULT_LIFE = 200;

  static BulletB02A* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int power,
                            StageScene* scene);
  static BulletB02A* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int life,
                            int power, StageScene* scene);
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int life, int power,
            StageScene* scene);

  bool exe() override;

  int getLife() const { return life; }

 private:
  int life = 0;
};
