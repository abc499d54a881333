/*
 * Times an enemy's volleys by the remainder of its frame count over a 160-frame cycle, so each
 * pattern repeats for as long as the enemy lives. exeAction hands the frame to the inherited
 * moveAndAttack, and the overrides here supply the weaving step and the volleys for each
 * difficulty.
 */
#include "stage/actors/Enemy06.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "stage/StageScene.h"
#include "stage/actors/BulletB06A.h"

namespace {
constexpr float kPi = static_cast<float>(M_PI);
constexpr float kStep = 5.0f;
constexpr int kPower = 20;
constexpr const char* kPicture = "e03.png";
}  // namespace

Enemy06* Enemy06::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy06>(position, scene);
}

bool Enemy06::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m706.png", "d_m706.png");
  calcHp(70);
  point = 50;
  heartNum = 4;
  skillNum = 0;
  return true;
}

bool Enemy06::exeAction() {
  // This kind keeps its point value for life.
  return moveAndAttack();
}

void Enemy06::move() {
  weave(kStep);
}

void Enemy06::attack() {
  // Fires when frame is 50, 210, 370 and so on.
  if (frame % 160 == 50) bulletNum(2, kPi / 8, 5.0f, 1.0f, kPower, kPicture);
}

void Enemy06::hardAttack() {
  const int t = frame % 160;
  if (t == 30 || t == 70) bulletNum(2, kPi / 8, 5.0f, 1.0f, kPower, kPicture);
}

void Enemy06::hellAttack() {
  const int t = frame % 160;
  if (t == 30 || t == 70) bulletNum(2, kPi / 8, 5.0f, 1.0f, kPower, kPicture);
  // The triple falls midway between the two pairs, 20 frames from each.
  if (t == 50) bulletNum(3, kPi / 8, 5.0f, 1.0f, kPower, kPicture);
}

void Enemy06::godAttack() {
  // Pairs of volleys 12 frames apart at the start of every 40-frame window.
  const int t = frame % 160;
  // Lets through t = 0, 12, 48, 60, 84, 96, 120 and 132. For instance, 72 is a multiple of 12 but
  // fails because 72 % 40 = 32.
  if (t % 12 != 0 || t % 40 > 23) return;
  const float aim = getRad();
  // Five shots spread over a half turn, from 90 degrees on one side of the aim to 90 on the other.
  for (int i = -2; i <= 2; ++i) {
    const float direction = aim + i * (kPi / 4);
    scene->addEnemyBullet(BulletB06A::create(eng::Sprite::create(kPicture), pos,
                                             std::cos(direction) * 5.0f, std::sin(direction) * 5.0f,
                                             200, 40, 5.0f, scene));
  }
}
