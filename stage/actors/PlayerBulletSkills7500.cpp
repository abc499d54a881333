/*
 * Plays three skills by `skillTick`: one heavy shot, a long run of weaving pairs, and a freeze
 * that launches no bullet from here but calls the scene. The timetable calls come first and take
 * `skillState`, so they run on ticks without any action too. The tick must rise by one per call
 * for the exact comparisons to match once.
 */
#include "stage/StageScene.h"
#include "stage/actors/AttackKit.h"
#include "stage/actors/BulletB14E.h"
#include "stage/actors/BulletM01A.h"
#include "stage/actors/PlayerBullet.h"

// Character 2's skills.

namespace {
constexpr AttackKit::Table POWER_7506 = {200, 210, 220, 235, 250};
constexpr int HITS_7506 = 20;
constexpr AttackKit::Table POWER_7507 = {10, 12, 14, 17, 20};
constexpr int INTERVAL_7507 = 4;
// The weave values equal those of character 2's shots but are separate constants; to keep both
// patterns alike, change them in both places.
constexpr float WEAVE_STEP = 0.19634955f;
constexpr float WEAVE_AMPLITUDE = 4.5f;
constexpr float HALF_TURN = 3.1415927f;
constexpr AttackKit::Table FREEZE_7508 = {120, 140, 160, 180, 200};
constexpr int FREEZE_TICK = 20;
}  // namespace

void PlayerBullet::exeATK7506(int level) {
  const int s = skillTick;
  AttackKit::timetable(scene, supportFlag != 0, s, "サティスフィヴァイン", 10, 30, skillState);
  const int power = AttackKit::pick(POWER_7506, level);
  if (s == 10) {
    AttackKit::fire(
        scene, BulletM01A::create(AttackKit::picture("7506.png"), {position.x, position.y + 20},
                                  0.0f, 10.0f, 1.0f, HITS_7506, power, scene));
  }
  // The throwing cells begin one tick after the shot at tick 10. Character 5 gets the same cell
  // changes through exeATK7056.
  if (s >= 11 && s <= 13) changeSprite(2);
  if (s >= 14 && s <= 30) changeSprite(3);
}

void PlayerBullet::exeATK7507(int level) {
  const int s = skillTick;
  AttackKit::longTimetable(scene, supportFlag != 0, s, "ディープブルーノイズ", skillState);
  const int power = AttackKit::pick(POWER_7507, level);
  // The interval is measured on the skill's own tick, so the first volley does not depend on when
  // the skill was called.
  if (s > AttackKit::LONG_END || !AttackKit::due(s, INTERVAL_7507)) return;
  AttackKit::fire(
      scene, BulletB14E::create(AttackKit::picture("7507.png"), {position.x + 50, position.y}, 0.0f,
                                8.0f, 0.0f, WEAVE_STEP, WEAVE_AMPLITUDE, power, scene));
  AttackKit::fire(
      scene, BulletB14E::create(AttackKit::picture("7507.png"), {position.x - 50, position.y}, 0.0f,
                                8.0f, HALF_TURN, WEAVE_STEP, WEAVE_AMPLITUDE, power, scene));
}

void PlayerBullet::exeATK7508(int level) {
  const int s = skillTick;
  AttackKit::longTimetable(scene, supportFlag != 0, s, "アブソリュートゼロ", skillState);
  const int frames = AttackKit::pick(FREEZE_7508, level);
  // The equality makes the request go out once per skill. `scene` is dereferenced here directly,
  // hence the null check.
  if (s == FREEZE_TICK && scene != nullptr) scene->addFreezeBullet(frames);
}
