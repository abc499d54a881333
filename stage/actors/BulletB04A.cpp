/*
 * Steps a shot through flight, rest and one aimed departure, all timed by age; it still collides
 * while resting.
 */
#include "stage/actors/BulletB04A.h"

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr int AIM_DELAY = 30;
constexpr const char* STOPPED_PICTURE = "e02.png";
}  // namespace

BulletB04A* BulletB04A::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                               int power, int stopAge, int speed, StageScene* scene) {
  return eng::createAutoreleased<BulletB04A>(sprite, position, vx, vy, power, stopAge, speed,
                                             scene);
}

bool BulletB04A::init(eng::Sprite* picture, eng::Vec2 position, float speedX, float speedY,
                      int damage, int stop, int speed, StageScene* stage) {
  if (!Bullet::init(picture, position, speedX, speedY, 1.0f, damage, stage)) return false;
  stopAge = stop;
  aimSpeed = static_cast<float>(speed);
  return true;
}

bool BulletB04A::exe() {
  pos.x += vx;
  pos.y += vy;
  // Equality holds on a single step because age rises by one each call. The move above has already
  // been made, so the shot stops after stopAge + 1 moves.
  if (age == stopAge) {
    sprite->setTexture(STOPPED_PICTURE);
    vx = 0.0f;
    vy = 0.0f;
  }
  // The aim is taken once and not corrected later. With stop age 20 it is set at age 50 and first
  // moves the shot at 51.
  if (age == stopAge + AIM_DELAY) aimAtPlayer(aimSpeed);
  placeNode();
  ++age;
  return checkRemove();
}
