/*
 * Runs a boss whose movement and fire are chosen from its tick in a 600-tick cycle. move picks a
 * phase and hands it a counter, so both captioned patterns count from 0 and keep no state of their
 * own. They go through patternEdges first, which throws the crosses near the start and end and
 * lets the fans fire only in between. Volleys are timed by remainders of the counter, so a skipped
 * tick can lose one.
 */
#include "stage/actors/Boss02.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "stage/StageScene.h"

namespace {
constexpr float kPi = static_cast<float>(M_PI);
constexpr const char* kPicture = "e13.png";
}  // namespace

Boss02* Boss02::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Boss02>(position, scene);
}

bool Boss02::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBoss(position, scene, "boss702.png", "d_boss702.png", 48, 56, 4000, 400);
  return true;
}

void Boss02::move() {
  if (sinkIn(CYCLE)) return;
  changeSprite((tick % 20) / 10);
  if (tick < 50) {
    move1(tick);
  } else if (tick < 120) {
    move2(tick - 50);
  } else if (tick < 270) {
    pattern1(tick - 120);
  } else if (tick < 340) {
    move2(tick - 270);
  } else if (tick < 560) {
    pattern2(tick - 340);
  } else {
    move1(tick);
  }
}

void Boss02::move1(int v) {
  moveStop();
  if (isHellOrGod()) attack3(v);
}

void Boss02::move2(int v) {
  // The drift lasts until something stops it, into the start of the next pattern.
  if (v == 0) moveRandomStart(1.2f);
  if (isHellOrGod()) attack3(v);
}

bool Boss02::patternEdges(int v, const char* caption) {
  if (v == 20) scene->showDialog(caption, 60);
  if (v >= 20 && v <= 24) changeSprite(2);
  if (v >= 25 && v <= 150) changeSprite(3);
  // The middle is v 31 to 129. pattern1 ends at v 149, so it throws crosses at 0, 10, 20, 30, 130
  // and 140; pattern2 runs on to 219 and throws them up to 210.
  if (v <= 30 || v >= 130) {
    attack3(v);
    return false;
  }
  moveStop();
  return true;
}

void Boss02::pattern1(int v) {
  if (!patternEdges(v, "ドラゴンカシューネ")) return;
  const int m = v % 50;
  switch (difficulty) {
    case Util::DIFFICULT_EASY:
    case Util::DIFFICULT_NORMAL:
      // Inside the middle this passes v 50 to 64 and 100 to 114, five triples each time (51 to 63,
      // then 102 to 114).
      if (m < 15) attack(v);
      break;
    case Util::DIFFICULT_HARD:
      if (m < 30) attack(v);
      break;
    case Util::DIFFICULT_HELL:
    case Util::DIFFICULT_GOD:
      attack(v);
      break;
  }
}

void Boss02::pattern2(int v) {
  if (!patternEdges(v, "ドラゴンブレス")) return;
  switch (difficulty) {
    case Util::DIFFICULT_EASY:
    case Util::DIFFICULT_NORMAL:
      attack2(v, 24);
      break;
    case Util::DIFFICULT_HARD:
      attack2(v, 16);
      break;
    case Util::DIFFICULT_HELL:
    case Util::DIFFICULT_GOD:
      attack2(v, 12);
      break;
  }
}

void Boss02::attack(int a) {
  if (a % 3 == 0) bulletNum(3, kPi / 16, 7.0f, 1.0f, power, kPicture);
}

void Boss02::attack2(int a, int f) {
  // a / f numbers the volleys and its parity sets their size: with f = 24, a = 48, 72, 96 and 120
  // fire 3, 4, 3 and 4 bullets.
  if (a % f == 0) bulletNum(3 + (a / f) % 2, kPi / 16, 4.0f, 1.0f, power, kPicture);
}

void Boss02::attack3(int a) {
  if (a % 10 == 0) bulletAll(4, getRad(), kPi / 4, 3.0f, 0.98f, 2 * power, "e14.png");
}
