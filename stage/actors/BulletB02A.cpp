/*
 * Flies a shot at constant velocity, since init fixes the multiplier at 1, and counts its life
 * down; age is not advanced, so getAge stays 0.
 */
#include "stage/actors/BulletB02A.h"

#include "engine/core/Ref.h"

BulletB02A* BulletB02A::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                               int power, StageScene* scene) {
  return eng::createAutoreleased<BulletB02A>(sprite, position, vx, vy, DEFAULT_LIFE, power, scene);
}

// life comes before power and both are ints, so swapped arguments would still compile.
BulletB02A* BulletB02A::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                               int life, int power, StageScene* scene) {
  return eng::createAutoreleased<BulletB02A>(sprite, position, vx, vy, life, power, scene);
}

bool BulletB02A::init(eng::Sprite* picture, eng::Vec2 position, float speedX, float speedY,
                      int lifeSteps, int damage, StageScene* stage) {
  if (!Bullet::init(picture, position, speedX, speedY, 1.0f, damage, stage)) return false;
  life = lifeSteps;
  return true;
}

bool BulletB02A::exe() {
  pos.x += vx;
  pos.y += vy;
  vx *= multiplier;
  vy *= multiplier;
  placeNode();
  // The last step is taken without a test: the life ran out during the previous one.
  if (life < 0) return true;
  // Counting down after the test gives a life of 0 two steps: the first makes it -1, the second
  // ends it.
  --life;
  return checkRemove();
}
