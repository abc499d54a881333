/*
 * Steers a body that does its harm by contact. Each frame exeAction picks hellMove or move by
 * difficulty, and both call bound before they step, so a ram already changes that same frame's
 * step. The velocity and bounce fields carry the motion between frames.
 */
#include "stage/actors/Enemy04.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Ref.h"
#include "stage/StageScene.h"
#include "stage/actors/BasePlayer.h"

namespace {
constexpr float kSpeed = 7.0f;
constexpr float kReach = 30.0f;
constexpr int kRamDamage = 40;
constexpr int kBounce = 30;
}  // namespace

Enemy04* Enemy04::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy04>(position, scene);
}

bool Enemy04::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m704.png", "d_m704.png");
  const float aim = getRad();
  vx = std::cos(aim) * kSpeed;
  vy = std::sin(aim) * kSpeed;
  bounce = 0;
  calcHp(45);
  point = 40;
  heartNum = 3;
  skillNum = 1;
  return true;
}

bool Enemy04::exeAction() {
  if (isHellOrGod()) {
    hellMove();
  } else {
    move();
  }
  setPosition(pos);
  return checkVisible();
}

void Enemy04::move() {
  bound();
  pos.x += vx;
  pos.y += vy + bounce;
  bounce = std::max(bounce - 1, 0);
}

void Enemy04::hellMove() {
  bound();
  const float aim = getRad();
  vx = std::cos(aim) * kSpeed;
  vy = std::sin(aim) * kSpeed;
  pos.x += vx;
  pos.y += vy + bounce;
  bounce = std::max(bounce - 1, 0);
}

void Enemy04::bound() {
  BasePlayer* player = scene->getPlayer();
  if (!player) return;
  const eng::Vec2 target = player->getPosition();
  if (std::fabs(target.x - pos.x) >= kReach || std::fabs(target.y - pos.y) >= kReach) return;
  scene->damageEffect();
  player->addDamage(kRamDamage);
  // In move nothing sets vx again, so after a ram the body travels only vertically; hellMove
  // re-aims right after bound and overwrites the zero.
  vx = 0.0f;
  // Shrinks by 1 a frame, so one ram adds 30 + 29 + ... + 1 = 465 points of height over 30 frames
  // unless another ram resets it.
  bounce = kBounce;
}
