/*
 * Sets up a hopping enemy that fires aimed fans, all through the base's bulletNum(), at fixed
 * frames of a repeating period.
 */
#include "stage/actors/Enemy01.h"

#include <cmath>

#include "engine/core/Ref.h"

namespace {
constexpr float kPi = static_cast<float>(M_PI);
constexpr int kPeriod = 200;
constexpr int kGodPeriod = 40;
constexpr int kPower = 20;
constexpr const char* kPicture = "bullet/e01.png";
}  // namespace

Enemy01* Enemy01::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Enemy01>(position, scene);
}

bool Enemy01::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "m701.png", "d_m701.png");
  calcHp(55);
  point = 40;
  heartNum = 4;
  skillNum = 0;
  return true;
}

bool Enemy01::exeAction() {
  downPoint();
  return moveAndAttack();
}

void Enemy01::move() {
  hop();
}

void Enemy01::attack() {
  // The pair straddles the aim at pi/16 to either side, so neither bullet flies straight at the
  // main character.
  if (frame % kPeriod == 10) bulletNum(2, kPi / 16, 3.0f, 1.0f, kPower, kPicture);
}

void Enemy01::hellAttack() {
  const int t = frame % kPeriod;
  if (t == 20) bulletNum(2, kPi / 16, 4.0f, 1.0f, kPower, kPicture);
  // The middle bullet of the triple goes down the gap the pair left ten frames earlier; the outer
  // two lie pi/8 off the aim.
  if (t == 30) bulletNum(3, kPi / 16, 4.0f, 1.0f, kPower, kPicture);
}

void Enemy01::godAttack() {
  // Nine at an eighth of a turn cover the whole circle; nine at a sixteenth the half facing the
  // main character.
  const int t = frame % kGodPeriod;
  // Neighbours stand pi/4 apart, from -pi to pi around the aim, so the first and last share the
  // direction straight away from the character.
  if (t == 20 || t == 32) bulletNum(9, kPi / 8, 4.0f, 1.0f, 200, "e01.png");
  if (t == 26) bulletNum(9, kPi / 16, 4.0f, 1.0f, 200, "e01.png");
}
