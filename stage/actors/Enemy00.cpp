/*
 * Sets up a hopping enemy whose single shots are timed by the frame count. The base picks the
 * attack for the difficulty, and each attack tests the frame for equality. That count stands still
 * during a freeze, so a freeze delays a shot and does not skip it.
 */
#include "stage/actors/Enemy00.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "stage/StageScene.h"
#include "stage/actors/BulletB06A.h"

namespace {
constexpr int kPeriod = 200;
constexpr int kGodPeriod = 40;
constexpr int kPower = 20;
constexpr const char* kPicture = "bullet/e01.png";
}  // namespace

Enemy00* Enemy00::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy00>(position, scene);
}

bool Enemy00::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m700.png", "d_m700.png");
  calcHp(45);
  point = 30;
  heartNum = 3;
  skillNum = 0;
  return true;
}

bool Enemy00::exeAction() {
  downPoint();
  return moveAndAttack();
}

void Enemy00::move() {
  hop();
}

void Enemy00::attack() {
  // With one bullet the spread of 0 plays no part; the shot flies straight along the aim.
  if (frame % kPeriod == 20) bulletNum(1, 0.0f, 3.0f, 1.0f, kPower, kPicture);
}

void Enemy00::hellAttack() {
  const int t = frame % kPeriod;
  if (t == 20 || t == 26 || t == 32) bulletNum(1, 0.0f, 4.0f, 1.0f, kPower, kPicture);
}

void Enemy00::godAttack() {
  // Shots come 6 frames apart, then after a gap of 28: 20, 26, 32, 60. Each takes a fresh aim.
  const int t = frame % kGodPeriod;
  if (t != 20 && t != 26 && t != 32) return;
  const float aim = getRad();
  scene->addEnemyBullet(BulletB06A::create(eng::Sprite::create("e01.png"), pos,
                                           std::cos(aim) * 4.0f, std::sin(aim) * 4.0f, 200, 20,
                                           3.0f, scene));
}
