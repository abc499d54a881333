/*
 * Fires five shot patterns, with one function call standing for one tick. A function first asks
 * AttackKit::due whether its interval has come up on `tick` and returns if not, so it can be
 * called on every tick. It then picks a power by level from its table and launches bullets into
 * `scene` relative to `position`. No state is kept between calls, so the rhythm rests on `tick`
 * alone.
 */
#include "stage/actors/AttackKit.h"
#include "stage/actors/BulletB01A.h"
#include "stage/actors/BulletB14E.h"
#include "stage/actors/PlayerBullet.h"

// Character 2's shots.

namespace {
constexpr AttackKit::Table POWER_7501 = {25, 25, 30, 35, 40};
// Level steps raise power or rate: from the first entry to the second the power stays 25 while the
// interval drops from 5 to 4.
constexpr AttackKit::Table INTERVAL_7501 = {5, 4, 4, 4, 4};
constexpr AttackKit::Table POWER_7502 = {80, 95, 110, 125, 140};
constexpr int INTERVAL_7502 = 12;
constexpr AttackKit::Table POWER_7503 = {70, 78, 86, 93, 100};
constexpr int INTERVAL_7503 = 10;
constexpr AttackKit::Table POWER_7504 = {20, 22, 24, 27, 30};
constexpr AttackKit::Table POWER_7505 = {10, 12, 14, 14, 15};
constexpr int INTERVAL_WEAVE = 6;
// A sixteenth of pi, so 32 steps add up to one full turn.
constexpr float WEAVE_STEP = 0.19634955f;
constexpr float WEAVE_AMPLITUDE = 4.5f;
constexpr float HALF_TURN = 3.1415927f;
}  // namespace

// Also runs for character 5 through exeATK7051, so a change to the tables or the picture changes
// both characters.
void PlayerBullet::exeATK7501(int level) {
  if (!AttackKit::due(tick, AttackKit::pick(INTERVAL_7501, level))) return;
  const int power = AttackKit::pick(POWER_7501, level);
  AttackKit::plain(scene, "7501.png", position, 0.0f, 8.0f, power);
}

void PlayerBullet::exeATK7502(int level) {
  if (!AttackKit::due(tick, INTERVAL_7502)) return;
  const int power = AttackKit::pick(POWER_7502, level);
  AttackKit::fire(scene, BulletB01A::create(AttackKit::picture("7502.png"), position, 0.0f, 3.0f,
                                            power, scene));
}

// Only the x of the character counts here: the pair rises from the bottom edge of the window, 80
// to either side, however high the character stands.
void PlayerBullet::exeATK7503(int level) {
  if (!AttackKit::due(tick, INTERVAL_7503)) return;
  const int power = AttackKit::pick(POWER_7503, level);
  const float bottom = AttackKit::windowBottom();
  AttackKit::plain(scene, "7503.png", {position.x - 80, bottom}, 0.0f, 25.0f, power);
  AttackKit::plain(scene, "7503.png", {position.x + 80, bottom}, 0.0f, 25.0f, power);
}

void PlayerBullet::exeATK7504(int level) {
  if (!AttackKit::due(tick, INTERVAL_WEAVE)) return;
  const int power = AttackKit::pick(POWER_7504, level);
  const float x = position.x;
  const float y = position.y;
  AttackKit::fire(scene, BulletB14E::create(AttackKit::picture("7504.png"), {x + 50, y}, 0.0f, 8.0f,
                                            0.0f, WEAVE_STEP, WEAVE_AMPLITUDE, power, scene));
  // Same step and amplitude as the bullet on the right but half a turn out of phase, so the two
  // weave in opposition.
  AttackKit::fire(scene, BulletB14E::create(AttackKit::picture("7504.png"), {x - 50, y}, 0.0f, 8.0f,
                                            HALF_TURN, WEAVE_STEP, WEAVE_AMPLITUDE, power, scene));
}

void PlayerBullet::exeATK7505(int level) {
  if (!AttackKit::due(tick, INTERVAL_WEAVE)) return;
  const int power = AttackKit::pick(POWER_7505, level);
  const eng::Vec2 left{position.x - 25, position.y};
  const eng::Vec2 right{position.x + 25, position.y};
  struct Weave {
    eng::Vec2 at;
    float vx;
    float phase;
  };
  // Two bullets leave each side on the same course with phases half a turn apart. -HALF_TURN and
  // HALF_TURN differ by a full turn, so they stand for the same angle.
  const Weave weaves[] = {{left, -4.0f, 0.0f},
                          {left, -4.0f, HALF_TURN},
                          {right, 4.0f, 0.0f},
                          {right, 4.0f, -HALF_TURN}};
  for (const Weave& w : weaves) {
    AttackKit::fire(scene, BulletB14E::create(AttackKit::picture("7505.png"), w.at, w.vx, 8.0f,
                                              w.phase, WEAVE_STEP, WEAVE_AMPLITUDE, power, scene));
  }
  // The fourth table entry repeats the power 14 of the third; the gain at that level is this extra
  // straight pair, six bullets instead of four.
  if (AttackKit::levelIndex(level) < 3) return;
  AttackKit::plain(scene, "7505.png", left, -4.0f, 8.0f, power);
  AttackKit::plain(scene, "7505.png", right, 4.0f, 8.0f, power);
}
