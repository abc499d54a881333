/*
 * Takes a boss through three phases chosen by tick: seven 30-tick dashes with volleys, a 40-tick
 * glide to the centre and a 50-tick stand that releases rings of blades. Movement set in one phase
 * is replaced or stopped by the next. The blades are BulletB04A shots, which stop and later take
 * aim by themselves once handed to the scene.
 */
#include "stage/actors/Boss03.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "stage/StageScene.h"
#include "stage/actors/BulletB04A.h"

namespace {
constexpr float kPi = static_cast<float>(M_PI);
constexpr int kDashTicks = 210;
constexpr int kReturnTicks = 250;
}  // namespace

Boss03* Boss03::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Boss03>(position, scene);
}

bool Boss03::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBoss(position, scene, "boss703.png", "d_boss703.png", 32, 32, 2500, 200);
  return true;
}

void Boss03::move() {
  if (sinkIn(CYCLE)) return;
  changeSprite((tick / 10) % 2);
  if (tick < kDashTicks) {
    pattern1();
  } else if (tick < kReturnTicks) {
    pattern2();
  } else {
    pattern3();
  }
}

void Boss03::pattern1() {
  const int m = tick % 30;
  if (m == 0) moveRandomStart(6.0f);
  // Returning here lets the dash run for ticks 0 to 9; the stop comes at 10, on the same tick as
  // the first of four volleys.
  if (m < 10) return;
  moveStop();
  if (m != 10 && m != 13 && m != 16 && m != 19) return;
  if (difficulty == Util::DIFFICULT_EASY || difficulty == Util::DIFFICULT_NORMAL) {
    bulletNum(1, 0.0f, 6.0f, 1.0f, power, "e02.png");
  } else {
    bulletNum(3, kPi / 32, 6.0f, 1.0f, power, "e02.png");
  }
}

void Boss03::pattern2() {
  // An eighth of the remaining way to the centre each step.
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  moveStart(window.getMidX(), window.getMidY(), 8.0f);
}

void Boss03::pattern3() {
  const int a = tick - kReturnTicks;
  // Ends the glide that pattern2 restarted on each of its ticks.
  moveStop();
  if (isHellOrGod()) {
    attack2(a);
  } else {
    attack1(a);
  }
  if (a == 40) {
    scene->showDialog("アイスブレード", 60);
    changeSprite(2);
  } else if (a == 41) {
    changeSprite(3);
  } else if (a >= 42) {
    changeSprite(4);
  }
}

void Boss03::attack1(int a) {
  if (a != 10) return;
  bladeRing(eng::Vec2{pos.x + 10.0f, pos.y + 10.0f}, true);
}

void Boss03::attack2(int a) {
  // Passes a = 0, 7, 14, 21, 28 and 35: six rings, 96 blades in all.
  if (a % 7 != 0 || a > 35) return;
  eng::Random* random = eng::Random::getInstance();
  // Signed offsets: the spot lies up to 50 points to either side and 0 to 9 below 30 above.
  const int rx = static_cast<int>(random->next32() % 100u);
  const int ry = static_cast<int>(random->next32() % 10u);
  bladeRing(eng::Vec2{pos.x + static_cast<float>(rx - 50), pos.y + static_cast<float>(30 - ry)},
            false);
}

void Boss03::bladeRing(eng::Vec2 start, bool halfTurned) {
  for (int i = 0; i < 16; ++i) {
    // Unturned, blade i heads i * 22.5 degrees. Half turned, blade 0 heads 11.25 degrees and none
    // flies exactly along an axis.
    const float direction = halfTurned ? (2 * i + 1) * (kPi / 16) : i * (kPi / 8);
    // Plain cosine and sine give speed 1. A blade moves before it checks its age, so stop age 20
    // leaves it 21 units from start; 12 is its later aimed speed. Each blade needs its own sprite,
    // because the bullet adds it as a child.
    scene->addEnemyBullet(BulletB04A::create(eng::Sprite::create("e01.png"), start,
                                             std::cos(direction), std::sin(direction), power / 2,
                                             20, 12, scene));
  }
}
