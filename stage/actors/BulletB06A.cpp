/*
 * Brakes a shot to a rest by age, then aims it once at the main character and lets it fly
 * straight.
 */
#include "stage/actors/BulletB06A.h"

#include "engine/core/Ref.h"

namespace {
constexpr int AIM_DELAY = 30;
}  // namespace

BulletB06A* BulletB06A::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                               int power, int stopAge, float speed, StageScene* scene) {
  return eng::createAutoreleased<BulletB06A>(sprite, position, vx, vy, power, stopAge, speed,
                                             scene);
}

bool BulletB06A::init(eng::Sprite* picture, eng::Vec2 position, float speedX, float speedY,
                      int damage, int stop, float speed, StageScene* stage) {
  if (!Bullet::init(picture, position, speedX, speedY, 1.0f, damage, stage)) return false;
  stopAge = stop;
  aimSpeed = speed;
  return true;
}

bool BulletB06A::exe() {
  pos.x += vx;
  pos.y += vy;
  if (age < stopAge) {
    // vx is a float, so multiplying by 97 and dividing by 100 loses no fraction. With stop age 40,
    // a launch speed of 1 covers about 23.8 units before the rest.
    vx = vx * 97 / 100;
    vy = vy * 97 / 100;
  }
  if (age == stopAge) {
    vx = 0.0f;
    vy = 0.0f;
  }
  if (age == stopAge + AIM_DELAY) aimAtPlayer(aimSpeed);
  placeNode();
  ++age;
  return checkRemove();
}
