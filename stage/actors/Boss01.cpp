/*
 * Splits its cycle into three phases by tick: pacing with volleys up to 359, a standing spiral of
 * bullets from 360 to 504, and a standing cannon phase after that. move first sets a walking
 * frame, and the phases may replace it later in the same step. The later phases subtract their
 * starting tick to get a count of their own, and difficulty chooses the firing ticks and the
 * strength. The attacks work out directions from the boss's position and pass the bullets on.
 */
#include "stage/actors/Boss01.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "stage/StageScene.h"
#include "stage/actors/Bullet.h"
#include "stage/actors/BulletB01A.h"

namespace {
constexpr float kPi = static_cast<float>(M_PI);
constexpr int kPaceTicks = 360;
constexpr int kCannonTick = 505;
constexpr const char* kPicture = "e02.png";
}  // namespace

Boss01* Boss01::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Boss01>(position, scene);
}

bool Boss01::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBoss(position, scene, "boss701.png", "d_boss701.png", 48, 56, 3000, 300);
  return true;
}

void Boss01::move() {
  if (sinkIn(CYCLE)) return;
  changeSprite((tick % 20) / 10);
  if (tick < kPaceTicks) {
    pattern1();
  } else if (tick < kCannonTick) {
    pattern2();
  } else {
    pattern3();
  }
}

void Boss01::pattern1() {
  // Sixty ticks left, a rest, 120 ticks right, a rest and sixty left make -120 + 240 - 120 = 0, so
  // the pacing ends where it began unless an edge held the boss.
  if (tick < 60 || (tick >= 300 && tick < 360)) {
    vx = -2.0f;
  } else if (tick >= 120 && tick < 240) {
    vx = 2.0f;
  } else {
    vx = 0.0f;
  }
  // m runs through its 40 values nine times in this phase. Easy and normal therefore fire on 9
  // ticks, hard on 45, hell and god on 90.
  const int m = tick % 40;
  switch (difficulty) {
    case Util::DIFFICULT_EASY:
    case Util::DIFFICULT_NORMAL:
      if (m == 5) attack(3);
      break;
    case Util::DIFFICULT_HARD:
      if (m >= 5 && m <= 9) attack(2);
      break;
    case Util::DIFFICULT_HELL:
    case Util::DIFFICULT_GOD:
      if ((m >= 5 && m <= 9) || (m >= 25 && m <= 29)) attack(3);
      break;
  }
}

void Boss01::pattern2() {
  const int v = tick - kPaceTicks;
  if (v == 0) scene->showDialog("ブリザード", 60);
  if (v >= 1 && v <= 5) changeSprite(2);
  moveStop();
  if (difficulty == Util::DIFFICULT_EASY || difficulty == Util::DIFFICULT_NORMAL) {
    if (v >= 6 && v <= 30) changeSprite(3);
    if (v >= 6 && v <= 32) attack2(v - 5, 1.5f);
  } else {
    if (v >= 6 && v <= 120) changeSprite(3);
    // v = 144 is tick 504, the last of this phase, so the longer spiral fills it to the end.
    if (v >= 6 && v <= 144) attack2(v - 5, isHellOrGod() ? 1.0f : 1.5f);
  }
}

void Boss01::pattern3() {
  const int v = tick - kCannonTick;
  // The last ticks of the cycle it only stands.
  if (v > 80) return;
  if (v == 10) scene->showDialog("ティリーキャノン", 120);
  moveStop();
  // The round of 40 ticks runs twice, and v = 80 gives w = 0, which fires nothing.
  const int w = v % 40;
  if (w >= 1 && w <= 20) changeSprite(2);
  switch (difficulty) {
    case Util::DIFFICULT_EASY:
    case Util::DIFFICULT_NORMAL:
      if (w >= 16 && w <= 25) changeSprite(3);
      if (w >= 15 && w <= 20) attack3(w - 15);
      break;
    case Util::DIFFICULT_HARD:
      if (w >= 16 && w <= 30) changeSprite(3);
      if (w >= 15 && w <= 20) attack3(w - 15);
      if (w >= 25 && w <= 30) attack3(w - 25);
      break;
    case Util::DIFFICULT_HELL:
    case Util::DIFFICULT_GOD:
      if (w >= 16 && w <= 30) changeSprite(3);
      // The three groups each pass 1 to 4, so the star of attack4 makes the same turn three times.
      if (w >= 16 && w <= 19) attack4(w - 15);
      if (w >= 21 && w <= 24) attack4(w - 20);
      if (w >= 26 && w <= 29) attack4(w - 25);
      break;
  }
}

void Boss01::attack(int n) {
  // The third argument falls by half a unit per volley: with n = 3 it is 5.0, 4.5 and 4.0.
  for (int i = 0; i < n; ++i) bulletNum(3, kPi / 16, 5.0f - 0.5f * i, 1.0f, power, kPicture);
}

void Boss01::attack2(int k, float speed) {
  // Odd counts fire nothing, which leaves one step of the spiral every second tick.
  if (k % 2 != 0) return;
  const int m = k % 32;
  // This arm covers m = 0 to 19 and the other m = 13 to 31, so both fire at 14, 16 and 18. The
  // minus signs below turn the angle by half a circle: at m = 8 the angle is 90 degrees and the
  // shot goes straight down.
  if (m <= 19) {
    const float a = static_cast<float>(k * (M_PI / 16));
    Bullet* bullet = Bullet::create(eng::Sprite::create(kPicture), pos, -speed * std::cos(a),
                                    -speed * std::sin(a), 1.0f, 2 * power, scene);
    bullet->setBulletType(Bullet::ENEMY_SHOT);
    scene->addEnemyBullet(bullet);
  }
  if (m >= 13) {
    // Subtracting k makes this arm sweep the opposite way. The odd 32nd of pi keeps its shots
    // between the directions the first arm uses.
    const float b = static_cast<float>(-33.0 * M_PI / 32 - (k - 10) * (M_PI / 16));
    Bullet* bullet = Bullet::create(eng::Sprite::create(kPicture), pos, -speed * std::cos(b),
                                    -speed * std::sin(b), 1.0f, 2 * power, scene);
    bullet->setBulletType(Bullet::ENEMY_SHOT);
    scene->addEnemyBullet(bullet);
  }
}

void Boss01::attack3(int a) {
  // With a from 0 to 5 the fourth argument climbs from 2.0 to 4.5 over a salvo.
  bulletAll(8, getRad(), kPi / 8, 2.0f + 0.5f * a, 1.0f, power, kPicture);
}

void Boss01::attack4(int a) {
  const float aim = getRad();
  for (int i = 0; i <= 8; ++i) {
    // Each step of a turns the star by 11.25 degrees. At a = 4 that makes 45 degrees, a whole gap
    // between rays, so one ray points along the aim again.
    const float direction = aim + a * (kPi / 16) + i * (kPi / 4);
    BulletB01A* bullet =
        BulletB01A::create(eng::Sprite::create("e11.png"), pos, std::cos(direction) * 3.0f,
                           std::sin(direction) * 3.0f, power, scene);
    bullet->setBulletType(Bullet::ENEMY_SHOT);
    scene->addEnemyBullet(bullet);
  }
}
