/*
 * Flies a fixed line while shooting on an 80-frame cycle. init turns one aim into a velocity, move
 * adds that velocity every frame, and the attack overrides aim afresh for themselves, so the shots
 * can follow a target that the body itself no longer tracks.
 */
#include "stage/actors/Enemy08.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "stage/StageScene.h"
#include "stage/actors/BulletB12A.h"

namespace {
constexpr float kSpeed = 3.0f;
constexpr int kPeriod = 80;
constexpr int kPower = 20;
constexpr const char* kPicture = "bullet/e01.png";
}  // namespace

Enemy08* Enemy08::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy08>(position, scene);
}

bool Enemy08::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m708.png", "d_m708.png");
  // Taken after setUpBody has received the position and scene, and never again, so the flight does
  // not bend.
  const float aim = getRad();
  vx = std::cos(aim) * kSpeed;
  vy = std::sin(aim) * kSpeed;
  calcHp(55);
  point = 30;
  heartNum = 3;
  skillNum = 1;
  return true;
}

bool Enemy08::exeAction() {
  downPoint();
  return moveAndAttack();
}

void Enemy08::move() {
  pos.x += vx;
  pos.y += vy;
}

void Enemy08::attack() {
  if (frame % kPeriod == 30) bulletNum(1, 0.0f, 5.0f, 1.0f, kPower, kPicture);
}

void Enemy08::hellAttack() {
  const int t = frame % kPeriod;
  // Three shots 4 frames apart, then a pause of 72 frames until t is 30 again.
  if (t == 30 || t == 34 || t == 38) bulletNum(1, 0.0f, 5.0f, 1.0f, kPower, kPicture);
}

void Enemy08::godAttack() {
  // Fires on frames 20, 100, 180 and so on, one shot each time.
  if (frame % kPeriod != 20) return;
  const float aim = getRad();
  scene->addEnemyBullet(BulletB12A::create(eng::Sprite::create("e01.png"), pos,
                                           std::cos(aim) * 5.0f, std::sin(aim) * 5.0f, 20, 200,
                                           scene));
}
