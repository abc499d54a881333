/*
 * Fires character 1's five shot patterns from the character's tick and position. Four of them
 * launch a whole volley when their interval is due, while exeATK7013 spreads its fan over the
 * interval, one bullet at a time. The extra bullets of exeATK7012 and exeATK7014 start at level
 * index 3.
 */
#include "stage/actors/AttackKit.h"
#include "stage/actors/BulletB02A.h"
#include "stage/actors/PlayerBullet.h"

// Character 1's shots.

namespace {
constexpr AttackKit::Table POWER_7011 = {15, 17, 19, 21, 23};
constexpr int INTERVAL_7011 = 5;
constexpr AttackKit::Table POWER_7012 = {15, 18, 21, 24, 28};
constexpr int INTERVAL_7012 = 8;
constexpr AttackKit::Table POWER_7013 = {10, 15, 20, 25, 25};
// No entry may drop below 9, or the fan's last bullet, at phase 8, would never fire. At 9 the next
// sweep starts 1 tick after that bullet instead of 2.
constexpr AttackKit::Table INTERVAL_7013 = {10, 10, 10, 10, 9};
constexpr int LIFE_7013 = 10;
constexpr AttackKit::Table POWER_7014 = {15, 15, 20, 20, 20};
constexpr AttackKit::Table INTERVAL_7014 = {8, 7, 7, 7, 6};
constexpr AttackKit::Table POWER_7015 = {60, 68, 76, 83, 90};
constexpr int INTERVAL_7015 = 8;

// One bullet of 7013's fan per even phase of the interval, swept from left to right.
struct FanShot {
  // The value of tick % interval at which this row fires; the offsets are added to the character's
  // position.
  int phase;
  float dx, dy, vx, vy;
};
constexpr FanShot FAN_7013[] = {
    {0, -10, 0, -8, 0}, {2, -8, 8, -4, 4}, {4, 0, 10, 0, 8}, {6, 8, 8, 4, 4}, {8, 10, 0, 8, 0},
};
}  // namespace

void PlayerBullet::exeATK7011(int level) {
  if (!AttackKit::due(tick, INTERVAL_7011)) return;
  const int power = AttackKit::pick(POWER_7011, level);
  AttackKit::plain(scene, "7011.png", position, 0.0f, 10.0f, power);
}

void PlayerBullet::exeATK7012(int level) {
  if (!AttackKit::due(tick, INTERVAL_7012)) return;
  const int power = AttackKit::pick(POWER_7012, level);
  const float x = position.x;
  const float y = position.y;
  AttackKit::plain(scene, "7012.png", {x - 8, y}, -2.0f, 4.0f, power);
  AttackKit::plain(scene, "7012.png", {x + 8, y}, 2.0f, 4.0f, power);
  // The second pair leaves from the same points at a wider angle, raising the volley from 2 * 21 =
  // 42 at index 2 to 4 * 24 = 96 at index 3.
  if (AttackKit::levelIndex(level) < 3) return;
  AttackKit::plain(scene, "7012.png", {x - 8, y}, -3.0f, 3.0f, power);
  AttackKit::plain(scene, "7012.png", {x + 8, y}, 3.0f, 3.0f, power);
}

void PlayerBullet::exeATK7013(int level) {
  const int interval = AttackKit::pick(INTERVAL_7013, level);
  const int power = AttackKit::pick(POWER_7013, level);
  // Uses the remainder itself rather than due, since several phases fire. Tick 24 gives phase 4 at
  // interval 10, the bullet straight up, but phase 6 at interval 9, the one up and to the right.
  const int phase = tick % interval;
  for (const FanShot& shot : FAN_7013) {
    if (shot.phase != phase) continue;
    const eng::Vec2 at{position.x + shot.dx, position.y + shot.dy};
    AttackKit::fire(scene, BulletB02A::create(AttackKit::picture("7013.png"), at, shot.vx, shot.vy,
                                              LIFE_7013, power, scene));
  }
}

void PlayerBullet::exeATK7014(int level) {
  if (!AttackKit::due(tick, AttackKit::pick(INTERVAL_7014, level))) return;
  const int power = AttackKit::pick(POWER_7014, level);
  const float x = position.x;
  const float y = position.y;
  AttackKit::plain(scene, "7014.png", {x - 40, y - 40}, -4.0f, -4.0f, power);
  AttackKit::plain(scene, "7014.png", {x + 40, y - 40}, 4.0f, -4.0f, power);
  AttackKit::plain(scene, "7014.png", {x - 40, y + 40}, -4.0f, 4.0f, power);
  AttackKit::plain(scene, "7014.png", {x + 40, y + 40}, 4.0f, 4.0f, power);
  // Below index 3 only the four diagonals fire; from there a left and a right bullet make it six.
  if (AttackKit::levelIndex(level) < 3) return;
  AttackKit::plain(scene, "7014.png", {x - 60, y}, -6.0f, 0.0f, power);
  AttackKit::plain(scene, "7014.png", {x + 60, y}, 6.0f, 0.0f, power);
}

void PlayerBullet::exeATK7015(int level) {
  if (!AttackKit::due(tick, INTERVAL_7015)) return;
  const int power = AttackKit::pick(POWER_7015, level);
  // These bullets start at the window's bottom edge, so only the character's x matters, not its
  // height.
  const float bottom = AttackKit::windowBottom();
  AttackKit::plain(scene, "7015.png", {position.x - 150, bottom}, 0.0f, 25.0f, power);
  AttackKit::plain(scene, "7015.png", {position.x + 150, bottom}, 0.0f, 25.0f, power);
}
