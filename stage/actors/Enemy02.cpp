/*
 * Sets up a hopping enemy with wide aimed fans. Up to hell they are plain bullets from
 * bulletNum(); on god it builds its own fan, because that helper makes no other bullet type.
 */
#include "stage/actors/Enemy02.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "stage/StageScene.h"
#include "stage/actors/BulletB12A.h"

namespace {
constexpr float kPi = static_cast<float>(M_PI);
constexpr int kPeriod = 200;
constexpr int kPower = 20;
constexpr const char* kPicture = "bullet/e01.png";
// The sturdiest of the hopping kinds is worth the most; left at 0 it would only ever be worth
// the floor of the decay.
constexpr int kPoint = 50;
}  // namespace

Enemy02* Enemy02::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy02>(position, scene);
}

bool Enemy02::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m702.png", "d_m702.png");
  calcHp(70);
  // Loses a point every 20 frames, so it reaches the floor of 10 at frame 800. On god a kill pays
  // 400 at full worth and 80 at the floor.
  point = kPoint;
  heartNum = 5;
  skillNum = 0;
  return true;
}

bool Enemy02::exeAction() {
  downPoint();
  return moveAndAttack();
}

void Enemy02::move() {
  hop();
}

void Enemy02::attack() {
  if (frame % kPeriod == 10) bulletNum(3, kPi / 8, 3.0f, 1.0f, kPower, kPicture);
}

void Enemy02::hellAttack() {
  const int t = frame % kPeriod;
  if (t == 10) bulletNum(2, kPi / 8, 4.0f, 1.0f, kPower, kPicture);
  // The pair and the four leave the aim itself open, at pi/8 to either side; this triple between
  // them closes it.
  if (t == 18) bulletNum(3, kPi / 8, 4.0f, 1.0f, kPower, kPicture);
  if (t == 26) bulletNum(4, kPi / 8, 4.0f, 1.0f, kPower, kPicture);
}

void Enemy02::godAttack() {
  if (frame % kPeriod != 10) return;
  const float aim = getRad();
  for (int i = -1; i <= 1; ++i) {
    // Neighbours are pi/8 apart, half the gap in attack(), because bulletNum() doubles the spread
    // it is given.
    const float direction = aim + i * (kPi / 8);
    scene->addEnemyBullet(BulletB12A::create(eng::Sprite::create("e01.png"), pos,
                                             std::cos(direction) * 4.0f, std::sin(direction) * 4.0f,
                                             20, 200, scene));
  }
}
