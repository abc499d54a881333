/*
 * Carries out the common life of a bullet: set-up from a picture, one step of motion per call, and
 * the decision to remove it. exe moves pos, updates the velocity, copies pos to the node and
 * returns true when the bullet is finished, leaving the removal to its caller. checkCollision
 * picks one of three hit tests by the bullet's side. Subclasses replace exe but share these fields
 * and helpers.
 */
#include "stage/actors/Bullet.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "stage/StageScene.h"
#include "stage/actors/BasePlayer.h"

Bullet* Bullet::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                       float multiplier, int power, StageScene* scene) {
  return eng::createAutoreleased<Bullet>(sprite, position, vx, vy, multiplier, power, scene);
}

Bullet* Bullet::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, float ax,
                       float ay, int power, StageScene* scene) {
  return eng::createAutoreleased<Bullet>(sprite, position, vx, vy, ax, ay, power, scene);
}

bool Bullet::setUp(eng::Sprite* picture, eng::Vec2 position, float speedX, float speedY, int damage,
                   StageScene* stage) {
  // A missing picture fails before any field is set, so hittable stays false and checkCollision
  // does nothing.
  if (!eng::Node::init() || picture == nullptr) return false;
  picture->setScale(SPRITE_SCALE);
  setPosition(position);
  addChild(picture);
  sprite = picture;
  pos = position;
  vx = speedX;
  vy = speedY;
  power = damage;
  scene = stage;
  type = ENEMY_SHOT;
  hittable = true;
  return true;
}

bool Bullet::init(eng::Sprite* picture, eng::Vec2 position, float speedX, float speedY,
                  float speedMultiplier, int damage, StageScene* stage) {
  if (!setUp(picture, position, speedX, speedY, damage, stage)) return false;
  multiplier = speedMultiplier;
  ax = 0.0f;
  ay = 0.0f;
  const eng::Size size = picture->getContentSize();
  setContentSize(eng::Size{size.width * SPRITE_SCALE, size.height * SPRITE_SCALE});
  return true;
}

bool Bullet::init(eng::Sprite* picture, eng::Vec2 position, float speedX, float speedY,
                  float accelX, float accelY, int damage, StageScene* stage) {
  if (!setUp(picture, position, speedX, speedY, damage, stage)) return false;
  // A multiplier of exactly 1 switches off the scaling in exe, so only the acceleration changes
  // the speed.
  multiplier = 1.0f;
  ax = accelX;
  ay = accelY;
  setContentSize(picture->getContentSize());
  return true;
}

bool Bullet::exe() {
  // The position uses the old velocity, so acceleration and multiplier first show on the next
  // step. A multiplier of 0.97 acts 40 times and leaves about 0.30 of the speed: 2 becomes 0.59.
  pos.x += vx;
  pos.y += vy;
  vx += ax;
  vy += ay;
  if (multiplier != 1.0f && age < MULTIPLIER_STEPS) {
    vx *= multiplier;
    vy *= multiplier;
  }
  placeNode();
  ++age;
  // Reached on step 1201, which ends the bullet without a collision test.
  if (age > MAX_AGE) return true;
  return checkRemove();
}

bool Bullet::addDamage(int) {
  return true;
}

void Bullet::setBulletType(BulletType side) {
  type = side;
}

float Bullet::getRad() const {
  const BasePlayer* player = scene != nullptr ? scene->getPlayer() : nullptr;
  // With no main character the angle is 0, so aimAtPlayer sends the shot along positive x.
  if (player == nullptr) return 0.0f;
  const eng::Vec2 target = player->getPosition();
  return getRad(target.x, target.y, pos.x, pos.y);
}

bool Bullet::checkVisible() const {
  return !StageObject::getHitRect().intersectsRect(GameData::getInstance()->getWindowSize());
}

bool Bullet::checkCollision() {
  // The null test also covers the three hit helpers, which use scene unchecked.
  if (!hittable || scene == nullptr) return false;
  switch (type) {
    case ENEMY_SHOT:
      return hitPlayer();
    case MINE_SHOT:
      return hitEnemy();
    case ERASER:
      return eraseEnemyBullets();
  }
  return false;
}

void Bullet::placeNode() {
  setPosition(pos);
}

bool Bullet::checkRemove() {
  // The window comes first: a bullet that has left it is removed without hitting anything on that
  // step.
  return checkVisible() || checkCollision();
}

void Bullet::aimAtPlayer(float speed) {
  const float a = getRad();
  vx = std::cos(a) * speed;
  vy = std::sin(a) * speed;
}

bool Bullet::hitPlayer() {
  BasePlayer* player = scene->getPlayer();
  if (player == nullptr) return false;
  if (!StageObject::getHitRect().intersectsRect(player->getHitRect())) return false;
  // The effect is set off by the overlap itself, while addDamage decides whether the bullet is
  // used up; on false it stays and tests again next step.
  scene->damageEffect();
  return player->addDamage(power);
}

bool Bullet::hitEnemy() {
  const eng::Rect box = StageObject::getHitRect();
  // A copy, so that whatever the hit sets off cannot change the list under the walk.
  const StageScene::ObjectList enemies = scene->getEnemys();
  for (size_t i = 0; i < enemies.size(); ++i) {
    StageObject* enemy = enemies.at(i);
    // The first overlapping enemy in list order ends the walk, whatever addDamage returns, so one
    // step damages at most one enemy.
    if (enemy->StageObject::getHitRect().intersectsRect(box)) return enemy->addDamage(power);
  }
  return false;
}

bool Bullet::eraseEnemyBullets() {
  const eng::Rect box = StageObject::getHitRect();
  StageScene::ObjectList bullets = scene->getEnemyBullets();
  bool erased = false;
  for (size_t i = 0; i < bullets.size();) {
    StageObject* bullet = bullets.at(i);
    if (bullet->StageObject::getHitRect().intersectsRect(box)) {
      bullet->removeFromParent();
      // The next bullet slides into index i, so i must not advance after an erase.
      bullets.erase(i);
      erased = true;
    } else {
      ++i;
    }
  }
  if (erased) scene->setEnemyBullets(bullets);
  // False keeps the eraser going however many bullets it took out.
  return false;
}
