#include "stage/actors/Enemy05.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "stage/StageScene.h"
#include "stage/actors/BulletB06A.h"

namespace {
constexpr float kPi = static_cast<float>(M_PI);
constexpr float kStep = 8.0f;
constexpr int kPower = 20;
constexpr const char* kPicture = "bullet/e01.png";
}  // namespace

Enemy05* Enemy05::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy05>(position, scene);
}

bool Enemy05::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m705.png", "d_m705.png");
  calcHp(55);
  point = 40;
  heartNum = 3;
  skillNum = 0;
  return true;
}

bool Enemy05::exeAction() {
  downPoint();
  return moveAndAttack();
}

void Enemy05::move() {
  weave(kStep);
}

// Below god the timings are frames of the enemy's life, so each shot comes at most once.
void Enemy05::attack() {
  if (frame == 30 || frame == 70) bulletNum(1, 0.0f, 5.0f, 1.0f, kPower, kPicture);
}

void Enemy05::hardAttack() {
  if (frame == 30 || frame == 50 || frame == 70) bulletNum(1, 0.0f, 5.0f, 1.0f, kPower, kPicture);
}

void Enemy05::hellAttack() {
  if (frame == 30 || frame == 70) bulletNum(1, 0.0f, 5.0f, 1.0f, kPower, kPicture);
  if (frame == 50) bulletNum(2, kPi / 8, 5.0f, 1.0f, kPower, kPicture);
}

void Enemy05::godAttack() {
  if (frame % 80 != 0) return;
  // Not aimed: the ring turns by a thirty-second of a half turn every six frames of life.
  const double turn = (frame / 6) * (M_PI / 32);
  for (int i = 0; i < 8; ++i) {
    const float direction = static_cast<float>(i * (M_PI / 4) + turn);
    scene->addEnemyBullet(BulletB06A::create(eng::Sprite::create("e01.png"), pos,
                                             std::cos(direction) * 4.0f, std::sin(direction) * 4.0f,
                                             200, 80, 4.0f, scene));
  }
}
