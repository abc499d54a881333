/*
 * Plays three skills by `skillTick`: a pair of turning arms, three straight shots in a row, and a
 * single eraser bullet. The timetable call comes first in all three and receives `skillState`,
 * which the functions do not assign themselves. Shots tied to an exact tick need `skillTick` to
 * pass through every value once.
 */
#include <cmath>

#include "stage/actors/AttackKit.h"
#include "stage/actors/BulletM02A.h"
#include "stage/actors/PlayerBullet.h"

// Character 1's skills.

namespace {
constexpr AttackKit::Table POWER_7016 = {25, 29, 33, 37, 41};
constexpr AttackKit::Table POWER_7017 = {360, 380, 400, 420, 440};
constexpr AttackKit::Table BEAM_7018 = {80, 100, 120, 140, 150};
constexpr int BANNER_7018 = 100;
constexpr float ARM_SPEED = 4.0f;
}  // namespace

void PlayerBullet::exeATK7016(int level) {
  const int s = skillTick;
  AttackKit::longTimetable(scene, supportFlag != 0, s, "オムネクスズライト", skillState);
  const int power = AttackKit::pick(POWER_7016, level);
  // There is no interval check, so two bullets leave on every tick up to and including LONG_END.
  if (s > AttackKit::LONG_END) return;
  // Two arms that start straight down and turn in mirror image.
  const double theta = static_cast<float>(s * M_PI / 10.0);
  // Theta grows by 18 degrees a tick. At s = 5 the arms point right and left, at s = 10 both point
  // straight up, and after 20 ticks they are back at the bottom.
  AttackKit::plainAt(scene, "7016.png", position, ARM_SPEED, static_cast<float>(theta - M_PI / 2),
                     power);
  AttackKit::plainAt(scene, "7016.png", position, ARM_SPEED, static_cast<float>(-M_PI / 2 - theta),
                     power);
}

void PlayerBullet::exeATK7017(int level) {
  const int s = skillTick;
  AttackKit::timetable(scene, supportFlag != 0, s, "エンディングスパーク", 10, 30, skillState);
  const int power = AttackKit::pick(POWER_7017, level);
  // Three equal shots ten ticks apart, each with the full table power.
  if (s == 9 || s == 19 || s == 29) {
    AttackKit::plain(scene, "7017.png", position, 0.0f, 10.0f, power);
  }
}

void PlayerBullet::exeATK7018(int level) {
  const int s = skillTick;
  AttackKit::timetable(scene, supportFlag != 0, s, "レッドリボン", 10, 10, skillState, BANNER_7018);
  const int n = AttackKit::pick(BEAM_7018, level);
  if (s == 9) {
    // Goes through fireEraser rather than fire, unlike the other bullets here.
    AttackKit::fireEraser(
        scene, BulletM02A::create(AttackKit::picture("7018.png"), position, 0.0f, 2.0f, n, scene));
  }
}
