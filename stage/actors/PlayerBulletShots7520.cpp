/*
 * Fires four patterns timed by `tick`, three through AttackKit::due and one by its own remainder.
 * Power goes from the level table through AttackKit::raise with `powerUp`, so that flag has to be
 * set before the first shot. Some level steps leave power alone and add bullets or shorten the
 * interval instead, so the tables and the level checks have to be changed together.
 */
#include <cmath>

#include "stage/actors/AttackKit.h"
#include "stage/actors/PlayerBullet.h"

// Character 3's shots; each honours the power-up of the passive value 28.

namespace {
constexpr AttackKit::Table POWER_7521 = {35, 35, 42, 42, 50};
// Read with POWER_7521, a level step improves one of the two: 35 every 6, 35 every 5, 42 every 5,
// 42 every 4, 50 every 4.
constexpr AttackKit::Table INTERVAL_7521 = {6, 5, 5, 4, 4};
constexpr AttackKit::Table POWER_7522 = {80, 90, 100, 110, 110};
constexpr int INTERVAL_7522 = 15;
constexpr AttackKit::Table POWER_7523 = {20, 22, 24, 27, 30};
constexpr int INTERVAL_7523 = 30;
constexpr int RING_7523 = 16;
constexpr float RING_MULTIPLIER = 0.94f;
constexpr AttackKit::Table POWER_7524 = {60, 67, 74, 74, 80};
constexpr int INTERVAL_7524 = 12;
constexpr int SIDE_PHASE_7524 = 4;
}  // namespace

void PlayerBullet::exeATK7521(int level) {
  if (!AttackKit::due(tick, AttackKit::pick(INTERVAL_7521, level))) return;
  const int power = AttackKit::raise(AttackKit::pick(POWER_7521, level), powerUp);
  AttackKit::plain(scene, "7031.png", position, 0.0f, 5.0f, power);
}

void PlayerBullet::exeATK7522(int level) {
  if (!AttackKit::due(tick, INTERVAL_7522)) return;
  const int power = AttackKit::raise(AttackKit::pick(POWER_7522, level), powerUp);
  const float x = position.x;
  const float y = position.y;
  // The last two powers are both 110; the top level gains a third bullet and a wider spread of 60
  // instead of 30.
  if (AttackKit::levelIndex(level) < 4) {
    AttackKit::plain(scene, "7522.png", {x - 30, y}, 0.0f, 8.0f, power);
    AttackKit::plain(scene, "7522.png", {x + 30, y}, 0.0f, 8.0f, power);
    return;
  }
  AttackKit::plain(scene, "7522.png", {x - 60, y}, 0.0f, 8.0f, power);
  AttackKit::plain(scene, "7522.png", {x, y}, 0.0f, 8.0f, power);
  AttackKit::plain(scene, "7522.png", {x + 60, y}, 0.0f, 8.0f, power);
}

void PlayerBullet::exeATK7523(int level) {
  if (!AttackKit::due(tick, INTERVAL_7523)) return;
  const int power = AttackKit::raise(AttackKit::pick(POWER_7523, level), powerUp);
  for (int i = 0; i < RING_7523; ++i) {
    // Steps of pi/8 are 22.5 degrees, so 16 of them close the circle: i = 4 points straight up
    // with vx about 0 and vy 6. RING_7523 and the divisor 8 must change together, or the ring gets
    // a gap or doubled bullets.
    const double a = i * M_PI / 8.0;
    const float vx = static_cast<float>(6.0 * std::cos(a));
    const float vy = static_cast<float>(6.0 * std::sin(a));
    AttackKit::plain(scene, "7523.png", position, vx, vy, power, RING_MULTIPLIER);
  }
}

void PlayerBullet::exeATK7524(int level) {
  const int power = AttackKit::raise(AttackKit::pick(POWER_7524, level), powerUp);
  const float bottom = AttackKit::windowBottom();
  // The remainder is used directly because one cycle holds two moments: the centre shot at ticks
  // 0, 12, 24 and, from level index 3 on, the side pair four ticks later at 4, 16, 28.
  const int phase = tick % INTERVAL_7524;
  if (phase == 0) {
    AttackKit::plain(scene, "7524.png", {position.x, bottom}, 0.0f, 6.0f, power);
  } else if (phase == SIDE_PHASE_7524 && AttackKit::levelIndex(level) >= 3) {
    AttackKit::plain(scene, "7524.png", {position.x + 300, bottom}, 0.0f, 6.0f, power);
    AttackKit::plain(scene, "7524.png", {position.x - 300, bottom}, 0.0f, 6.0f, power);
  }
}
