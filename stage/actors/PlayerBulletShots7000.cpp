/*
 * Fires character 0's five shot patterns. Each member is called every tick and returns at once
 * unless its interval is due; it then picks its power for the level and launches bullets from the
 * character's position. Higher levels gain through stronger bullets, shorter intervals or extra
 * bullets.
 */
#include "stage/actors/AttackKit.h"
#include "stage/actors/BulletM01A.h"
#include "stage/actors/PlayerBullet.h"

// Character 0's shots.

namespace {
// One entry per level. exeATK7002 shares this table and the interval below, so a change retunes
// both patterns.
constexpr AttackKit::Table POWER_7001 = {30, 35, 40, 45, 50};
constexpr int INTERVAL_7001 = 10;
constexpr AttackKit::Table POWER_7003 = {25, 25, 30, 30, 30};
constexpr AttackKit::Table INTERVAL_7003 = {10, 9, 9, 9, 8};
constexpr AttackKit::Table POWER_7004 = {5, 5, 7, 7, 8};
constexpr AttackKit::Table INTERVAL_7004 = {10, 9, 9, 8, 8};
constexpr int HITS_7004 = 9;
constexpr AttackKit::Table POWER_7005 = {80, 90, 100, 110, 110};
constexpr int INTERVAL_7005 = 15;
}  // namespace

void PlayerBullet::exeATK7001(int level) {
  if (!AttackKit::due(tick, INTERVAL_7001)) return;
  const int power = AttackKit::pick(POWER_7001, level);
  AttackKit::plain(scene, "7001.png", position, 0.0f, 10.0f, power);
}

void PlayerBullet::exeATK7002(int level) {
  if (!AttackKit::due(tick, INTERVAL_7001)) return;
  const int power = AttackKit::pick(POWER_7001, level);
  const float x = position.x;
  const float y = position.y;
  // Two bullets at exeATK7001's power double the volley, 60 against 30 at the first level, but
  // they part at 45 degrees to either side.
  AttackKit::plain(scene, "7002a.png", {x - 10, y}, -5.0f, 5.0f, power);
  AttackKit::plain(scene, "7002b.png", {x + 10, y}, 5.0f, 5.0f, power);
}

void PlayerBullet::exeATK7003(int level) {
  if (!AttackKit::due(tick, AttackKit::pick(INTERVAL_7003, level))) return;
  const int power = AttackKit::pick(POWER_7003, level);
  const float x = position.x;
  const float y = position.y;
  // From index 3 the sideways pair becomes two pairs, 60 points apart in height. With power steady
  // at 30, the volley goes from 60 to 120.
  if (AttackKit::levelIndex(level) < 3) {
    AttackKit::plain(scene, "7003a.png", {x - 10, y}, -6.0f, 0.0f, power);
    AttackKit::plain(scene, "7003b.png", {x + 10, y}, 6.0f, 0.0f, power);
    return;
  }
  AttackKit::plain(scene, "7003a.png", {x - 10, y + 30}, -6.0f, 0.0f, power);
  AttackKit::plain(scene, "7003b.png", {x + 10, y + 30}, 6.0f, 0.0f, power);
  AttackKit::plain(scene, "7003a.png", {x - 10, y - 30}, -6.0f, 0.0f, power);
  AttackKit::plain(scene, "7003b.png", {x + 10, y - 30}, 6.0f, 0.0f, power);
}

void PlayerBullet::exeATK7004(int level) {
  if (!AttackKit::due(tick, AttackKit::pick(INTERVAL_7004, level))) return;
  const int power = AttackKit::pick(POWER_7004, level);
  // Built directly because this bullet class takes HITS_7004 as an extra argument, which plain has
  // no place for.
  AttackKit::fire(scene, BulletM01A::create(AttackKit::picture("7004.png"), position, 0.0f, 10.0f,
                                            1.0f, HITS_7004, power, scene));
}

void PlayerBullet::exeATK7005(int level) {
  if (!AttackKit::due(tick, INTERVAL_7005)) return;
  const int power = AttackKit::pick(POWER_7005, level);
  const float x = position.x;
  const float y = position.y;
  // Only index 4 gets the third bullet. Power stays at 110 there, so the gain is in the count: 3 *
  // 110 = 330 a volley against 2 * 110 = 220 at index 3.
  if (AttackKit::levelIndex(level) < 4) {
    AttackKit::plain(scene, "7005.png", {x - 30, y}, 0.0f, 10.0f, power);
    AttackKit::plain(scene, "7005.png", {x + 30, y}, 0.0f, 10.0f, power);
    return;
  }
  AttackKit::plain(scene, "7005.png", {x - 50, y}, 0.0f, 10.0f, power);
  AttackKit::plain(scene, "7005.png", {x, y}, 0.0f, 10.0f, power);
  AttackKit::plain(scene, "7005.png", {x + 50, y}, 0.0f, 10.0f, power);
}
