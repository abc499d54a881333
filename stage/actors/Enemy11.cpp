/*
 * Fires rings on a 120-frame cycle and leaves movement to the base class, since it defines no move
 * of its own. exeAction lowers the point value through downPoint before the inherited
 * moveAndAttack runs the frame. All the patterns read the same frame count, so their timing needs
 * no extra state.
 */
#include "stage/actors/Enemy11.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "stage/StageScene.h"
#include "stage/actors/BulletB10A.h"

namespace {
constexpr float kPi = static_cast<float>(M_PI);
constexpr int kPeriod = 120;
constexpr int kPower = 20;
constexpr const char* kPicture = "bullet/e01.png";
constexpr float kBrake = 0.98f;
}  // namespace

Enemy11* Enemy11::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy11>(position, scene);
}

bool Enemy11::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m711.png", "d_m711.png");
  calcHp(100);
  point = 40;
  heartNum = 0;
  skillNum = 4;
  return true;
}

bool Enemy11::exeAction() {
  downPoint();
  return moveAndAttack();
}

void Enemy11::attack() {
  if (frame % kPeriod == 20) bulletAll(8, getRad(), kPi / 8, 4.0f, kBrake, kPower, kPicture);
}

void Enemy11::hellAttack() {
  const int t = frame % kPeriod;
  // The three rings start 4 frames apart, each 1 faster than the one before, and each calls getRad
  // again, so a moving target shifts the later rings.
  if (t == 20) bulletAll(8, getRad(), kPi / 8, 3.0f, kBrake, kPower, kPicture);
  if (t == 24) bulletAll(8, getRad(), kPi / 8, 4.0f, kBrake, kPower, kPicture);
  if (t == 28) bulletAll(8, getRad(), kPi / 8, 5.0f, kBrake, kPower, kPicture);
}

void Enemy11::godAttack() {
  const int t = frame % kPeriod;
  // Passes t = 0, 6, 12, 18, 24, 30 and 36: seven rings, then nothing until t wraps to 0.
  if (t > 39 || t % 6 != 0) return;
  const float aim = getRad();
  // Eight steps of 45 degrees close the full circle, with the first shot on the aim.
  for (int i = 0; i < 8; ++i) {
    const float direction = aim + i * (kPi / 4);
    scene->addEnemyBullet(BulletB10A::create(eng::Sprite::create("e01.png"), pos,
                                             std::cos(direction) * 6.0f, std::sin(direction) * 6.0f,
                                             6.0f, 100, scene));
  }
}
