/*
 * Moves a shot whose speed is scaled by age, with no age limit, so it goes only by leaving the
 * window or by a hit.
 */
#include "stage/actors/BulletB01A.h"

#include "engine/core/Ref.h"

namespace {
constexpr int BRAKE_LAST_AGE = 39;
constexpr int BURST_FIRST_AGE = 51;
constexpr int BURST_LAST_AGE = 59;
}  // namespace

BulletB01A* BulletB01A::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                               int power, StageScene* scene) {
  return eng::createAutoreleased<BulletB01A>(sprite, position, vx, vy, power, scene);
}

bool BulletB01A::init(eng::Sprite* picture, eng::Vec2 position, float speedX, float speedY,
                      int damage, StageScene* stage) {
  return Bullet::init(picture, position, speedX, speedY, 1.0f, damage, stage);
}

bool BulletB01A::exe() {
  pos.x += vx;
  pos.y += vy;
  if (age <= BRAKE_LAST_AGE) {
    vx *= 0.97;
    vy *= 0.97;
  }
  // Forty brakings leave 0.296 of the launch speed and nine bursts multiply that by 7.45: a shot
  // launched at 4 slows to 1.18 and ends near 8.8.
  if (age >= BURST_FIRST_AGE && age <= BURST_LAST_AGE) {
    vx *= 1.25f;
    vy *= 1.25f;
  }
  placeNode();
  ++age;
  return checkRemove();
}
