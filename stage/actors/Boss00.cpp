/*
 * Loops over 280 ticks in two phases: ten sideways hops of 20 ticks, each opened by a burst, then
 * 80 ticks with a rise, a slam and rings of bullets. move picks the phase, the patterns set
 * velocity and picture, and the attacks hand their bullets to the stage. floorY follows the boss
 * while it sinks and stays fixed afterwards, and both phases come back down to it. Harder attacks
 * call an easier one and add bullets to it.
 */
#include "stage/actors/Boss00.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "stage/StageScene.h"
#include "stage/actors/Bullet.h"
#include "stage/actors/BulletB02A.h"
#include "stage/actors/BulletB12A.h"

namespace {
constexpr float kPi = static_cast<float>(M_PI);
constexpr int kHopTicks = 200;
// Sideways speed of each of the ten hops, starting and ending half way across.
constexpr float kBlockSpeed[10] = {-12, 24, -24, 24, -24, 24, -24, 24, -24, 12};

float fourthPower(int v) {
  return static_cast<float>(v * v * v * v);
}
}  // namespace

Boss00* Boss00::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Boss00>(position, scene);
}

bool Boss00::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  floorY = static_cast<int>(position.y);
  setUpBoss(position, scene, "boss700.png", "d_boss700.png", 40, 40, 2000, 200);
  return true;
}

void Boss00::move() {
  if (sinkIn(CYCLE)) {
    // Overwritten on each sinking step, so the last one leaves the line that the later moves
    // return to.
    floorY = static_cast<int>(pos.y);
    return;
  }
  changeSprite((tick % 20) / 10);
  if (tick < kHopTicks) {
    pattern1();
  } else {
    pattern2();
  }
  // Its hops and rises never take it below the line where it stopped sinking.
  if (pos.y + vy < floorY) {
    pos.y = static_cast<float>(floorY);
    vy = 0.0f;
  }
}

void Boss00::pattern1() {
  moveStop();
  const int k = tick % 20;
  // A hop moves sideways on ten of its ticks, so 12 means 120 across and 24 means 240. The signed
  // values add up to 0, which brings the boss back to its starting x unless a window edge held it.
  const float b = kBlockSpeed[tick / 20];
  if (k >= 5 && k <= 9) {
    vx = b;
    // Integer halving gives 2, 2, 1, 1, 0 for k = 5 to 9, so the rises are 16, 16, 1, 1 and 0. The
    // fall runs through the same values in reverse, and both come to 34.
    vy = fourthPower((10 - k) / 2);
  } else if (k >= 11 && k <= 15) {
    vx = b;
    vy = -fourthPower((k - 10) / 2);
  }
  // The burst leaves once per hop, on its first tick, before the boss lifts off.
  if (k != 0) return;
  switch (difficulty) {
    case Util::DIFFICULT_EASY:
      attack1(4);
      break;
    case Util::DIFFICULT_NORMAL:
      attack1(6);
      break;
    case Util::DIFFICULT_HARD:
      attack1(8);
      break;
    case Util::DIFFICULT_HELL:
      attack2();
      break;
    case Util::DIFFICULT_GOD:
      attack5();
      break;
  }
}

void Boss00::pattern2() {
  const int v = tick - kHopTicks;
  if (v == 0) scene->showDialog("衝撃波", 60);
  // These poses replace the walking frame that move has already set for this tick.
  if (v >= 1 && v <= 40) changeSprite(3);
  if (v >= 41 && v <= 60) changeSprite(2);
  if (v <= 39) {
    // The rise slows in steps: 31.25 at v = 0, then 16, 6.75, 2 and 0.25 for eight ticks each,
    // then 0. That is about 231 in all if the window's top does not stop it.
    const int band = (40 - v) / 8;
    vy = static_cast<float>(band * band * band) / 4.0f;
  } else if (v <= 59) {
    // The slam is a jump to the floor in one step at v = 40. It has to precede the ring below,
    // whose bullets start from pos.
    pos.y = static_cast<float>(floorY);
    vy = 0.0f;
  }
  if (v == 40) {
    if (isHellOrGod()) {
      attack4();
    } else {
      attack3();
    }
  }
}

void Boss00::attack1(int n) {
  // The aim is read once, so the bullets of a burst start on one line. Only their accelerations,
  // from -0.005 to 0.005 on each axis, pull them apart.
  const float aim = getRad();
  for (int i = 0; i < n; ++i) {
    const float r1 = getRandomFloat();
    const float r2 = getRandomFloat();
    scene->addEnemyBullet(Bullet::create(eng::Sprite::create("bullet/e01.png"), pos,
                                         std::cos(aim) * 7.0f, std::sin(aim) * 7.0f,
                                         (r1 - 0.5f) / 100.0f, (r2 - 0.5f) / 100.0f, power, scene));
  }
}

void Boss00::attack2() {
  attack1(8);
  bulletNum(2, kPi / 8, 7.0f, 1.0f, power, "bullet/e01.png");
}

void Boss00::attack3() {
  for (int i = 0; i < 32; ++i) {
    // Steps of 11.25 degrees, 32 of them, close the circle.
    const float direction = i * (kPi / 16);
    scene->addEnemyBullet(BulletB02A::create(eng::Sprite::create("bullet/e12.png"), pos,
                                             std::cos(direction) * 4.0f, std::sin(direction) * 4.0f,
                                             power, scene));
  }
}

void Boss00::attack4() {
  attack3();
  for (int i = 0; i < 32; ++i) {
    // The odd multiples put this ring half a step, 5.625 degrees, into the gaps of the first. At
    // speed 3 against 4 it also falls behind it.
    const float direction = (2 * i + 1) * (kPi / 32);
    scene->addEnemyBullet(BulletB02A::create(eng::Sprite::create("bullet/e12.png"), pos,
                                             std::cos(direction) * 3.0f, std::sin(direction) * 3.0f,
                                             power, scene));
  }
}

void Boss00::attack5() {
  attack1(8);
  const float aim = getRad();
  // Two further bullets flank the burst, 22.5 degrees to each side of the aim.
  for (const float direction : {aim - kPi / 8, aim + kPi / 8}) {
    scene->addEnemyBullet(BulletB12A::create(eng::Sprite::create("e01.png"), pos,
                                             std::cos(direction) * 7.0f, std::sin(direction) * 7.0f,
                                             20, power, scene));
  }
}
