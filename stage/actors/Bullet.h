#pragma once

#include "engine/Geometry.h"
#include "stage/actors/StageObject.h"

namespace eng {
class Sprite;
}
class StageScene;

// The one bullet class of both sides (enemy shots, player shots, the eraser beam). A bullet
// carries its picture as its only child, moves itself once a frame and reports when it is to be
// removed; the stage's lists and the game layer retain it, it keeps raw pointers to its scene.
class Bullet : public StageObject {
 public:
  enum BulletType { ENEMY_SHOT = 0, MINE_SHOT = 1, ERASER = 2 };

  // The multiplier form: the velocity is scaled on each of the first 40 steps.
  static Bullet* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                        float multiplier, int power, StageScene* scene);
  // The acceleration form.
  static Bullet* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, float ax,
                        float ay, int power, StageScene* scene);
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, float multiplier,
            int power, StageScene* scene);
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, float ax, float ay,
            int power, StageScene* scene);

  bool exe() override;
  bool addDamage(int power) override;

  void setBulletType(BulletType type) { bulletType = type; }
  BulletType getBulletType() const { return bulletType; }
  int getPower() const { return power; }

 protected:
  eng::Vec2 position{0.0f, 0.0f};
  float velocityX = 0.0f;
  float velocityY = 0.0f;
  float multiplier = 1.0f;
  float accelerationX = 0.0f;
  float accelerationY = 0.0f;
  int power = 0;
  eng::Sprite* sprite = nullptr;
  int age = 0;
  StageScene* scene = nullptr;
  BulletType bulletType = ENEMY_SHOT;
  bool hittable = false;
};
