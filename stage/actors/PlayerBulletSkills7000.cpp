/*
 * Runs three skills as scripts over `skillTick`: a call plays the one tick it is given, firing
 * bullets and choosing sprite cells by comparing that number. The caller has to raise `skillTick`
 * by one between calls, since a skipped value would lose a shot that waits for an exact tick. The
 * functions never assign `skillState` themselves; they hand it to the AttackKit timetable, which
 * is called first on every tick.
 */
#include <cmath>

#include "stage/actors/AttackKit.h"
#include "stage/actors/BulletM01A.h"
#include "stage/actors/PlayerBullet.h"

// Character 0's skills.

namespace {
constexpr AttackKit::Table POWER_7006 = {400, 420, 440, 460, 480};
constexpr AttackKit::Table POWER_7007 = {300, 320, 340, 360, 380};
constexpr AttackKit::Table POWER_7008 = {30, 33, 36, 40, 40};
// The last step keeps the power at 40 and shortens the interval from 5 to 3 instead.
constexpr AttackKit::Table INTERVAL_7008 = {5, 5, 5, 5, 3};
constexpr int THRUST_HITS = 3;
constexpr float HURRICANE_SPEED = 4.0f;
}  // namespace

void PlayerBullet::exeATK7006(int level) {
  const int s = skillTick;
  AttackKit::timetable(scene, supportFlag != 0, s, "ラピットスラスト", 20, 20, skillState);
  const int power = AttackKit::pick(POWER_7006, level);
  // Fires once, on the last tick of sprite cell 2; cell 3 follows from tick 14.
  if (s == 13) {
    AttackKit::fire(
        scene, BulletM01A::create(AttackKit::picture("7006.png"), {position.x + 10, position.y},
                                  -5.0f, 20.0f, 1.0f, THRUST_HITS, power, scene));
  }
  if (s >= 11 && s <= 13) changeSprite(2);
  if (s >= 14 && s <= 19) changeSprite(3);
}

void PlayerBullet::exeATK7007(int level) {
  const int s = skillTick;
  AttackKit::timetable(scene, supportFlag != 0, s, "スラーラツイネ", 19, 19, skillState);
  const int power = AttackKit::pick(POWER_7007, level);
  if (s == 0) {
    AttackKit::fire(
        scene, BulletM01A::create(AttackKit::picture("7006.png"), {position.x + 25, position.y},
                                  -5.0f, 20.0f, 1.0f, THRUST_HITS, power, scene));
  }
  // The second thrust mirrors the first: the offset and the sideways value change sign, 25 and -5
  // becoming -25 and 5. It comes one tick after cell 4 appears.
  if (s == 10) {
    AttackKit::fire(
        scene, BulletM01A::create(AttackKit::picture("7007.png"), {position.x - 25, position.y},
                                  5.0f, 20.0f, 1.0f, THRUST_HITS, power, scene));
  }
  if (s >= 0 && s <= 2) changeSprite(2);
  if (s >= 3 && s <= 8) changeSprite(3);
  if (s >= 9 && s <= 12) changeSprite(4);
  if (s >= 13 && s <= 18) changeSprite(5);
}

// Also serves character 5 through exeATK7058.
void PlayerBullet::exeATK7008(int level) {
  const int s = skillTick;
  AttackKit::longTimetable(scene, supportFlag != 0, s, "サウザンドハリケーン", skillState);
  const int power = AttackKit::pick(POWER_7008, level);
  // The timetable call stands above this return, so it still runs between volleys and after
  // LONG_END.
  if (s > AttackKit::LONG_END || !AttackKit::due(s, AttackKit::pick(INTERVAL_7008, level))) return;
  // Two crosses of four arms turning against each other.
  const double theta = static_cast<float>(s * M_PI / 80.0);
  // The entries alternate between the cross turned by theta and the one turned by -theta. At s = 0
  // both share the same four directions; at s = 10, theta is 22.5 degrees and the eight arms are
  // spread evenly, 45 degrees apart; at s = 20 the crosses coincide again.
  const float angles[] = {
      static_cast<float>(theta - M_PI / 2),
      static_cast<float>(-M_PI / 2 - theta),
      static_cast<float>(theta - M_PI),
      static_cast<float>(-M_PI - theta),
      static_cast<float>(theta + M_PI / 2),
      static_cast<float>(M_PI / 2 - theta),
      static_cast<float>(theta),
      static_cast<float>(-theta),
  };
  for (float a : angles) {
    AttackKit::plainAt(scene, "7008.png", position, HURRICANE_SPEED, a, power);
  }
}
