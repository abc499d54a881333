/*
 * Flies a player shot in a straight line and lets it live through hits until its count is spent.
 * exe() moves first and asks checkCollision() last, so only an accepted hit reaches hit(), whose
 * result decides the removal.
 */
#include "stage/actors/BulletM01A.h"

#include "engine/core/Ref.h"

BulletM01A* BulletM01A::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                               float multiplier, int hits, int power, StageScene* scene) {
  return eng::createAutoreleased<BulletM01A>(sprite, position, vx, vy, multiplier, hits, power,
                                             scene);
}

bool BulletM01A::init(eng::Sprite* picture, eng::Vec2 position, float speedX, float speedY,
                      float speedMultiplier, int hits, int damage, StageScene* stage) {
  if (!Bullet::init(picture, position, speedX, speedY, speedMultiplier, damage, stage)) {
    return false;
  }
  hitsLeft = hits;
  afterHit = 0;
  return true;
}

bool BulletM01A::exe() {
  // A quarter step extra after a hit carries the shot on through its target.
  if (afterHit != 0) {
    pos.x += vx / 4;
    pos.y += vy / 4;
    --afterHit;
  }
  pos.x += vx;
  pos.y += vy;
  placeNode();
  ++age;
  if (age > MAX_AGE) return true;
  if (checkVisible()) return true;
  return checkCollision() && hit();
}

bool BulletM01A::hit() {
  // Takes effect on the next step, since exe() has already moved on this one: with vx 8 that step
  // covers 10.
  afterHit = 1;
  --hitsLeft;
  return hitsLeft == 0;
}
