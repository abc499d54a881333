/*
 * Plays three skills by `skillTick`, each launching one bullet on an exact tick and then stepping
 * through sprite cells. The timetable call opens each function and receives `skillState`. Power
 * comes from the level table; 7527 and 7528 also pass it through AttackKit::raise with `powerUp`,
 * while 7526 uses the table value as it is.
 */
#include "stage/actors/AttackKit.h"
#include "stage/actors/BulletM01A.h"
#include "stage/actors/BulletM06A.h"
#include "stage/actors/PlayerBullet.h"

// Character 3's skills (7526 also serves character 4 through 7036).

namespace {
constexpr AttackKit::Table POWER_7526 = {1000, 1150, 1300, 1450, 1600};
constexpr AttackKit::Table POWER_7527 = {400, 420, 440, 460, 480};
constexpr int HITS_7527 = 3;
constexpr AttackKit::Table POWER_7528 = {8, 9, 10, 11, 12};
}  // namespace

void PlayerBullet::exeATK7526(int level, bool showCells) {
  const int s = skillTick;
  AttackKit::timetable(scene, supportFlag != 0, s, "ディズバーン", 10, 30, skillState);
  const int power = AttackKit::pick(POWER_7526, level);
  if (s == 10) {
    AttackKit::plain(scene, "7036.png", {position.x, position.y - 20}, 0.0f, 6.0f, power);
  }
  // Only the cells depend on this flag; the timetable and the shot have already run. Support
  // character 4 passes true, so its strip needs cells 2 and 3.
  if (!showCells) return;
  if (s >= 11 && s <= 13) changeSprite(2);
  if (s >= 14 && s <= 30) changeSprite(3);
}

// Same launch tick, offset and power table as exeATK7006, but with the power-up applied, its own
// picture and a third cell for ticks 17 to 20.
void PlayerBullet::exeATK7527(int level) {
  const int s = skillTick;
  AttackKit::timetable(scene, supportFlag != 0, s, "ラピットスラスト", 20, 20, skillState);
  const int power = AttackKit::raise(AttackKit::pick(POWER_7527, level), powerUp);
  if (s == 13) {
    AttackKit::fire(
        scene, BulletM01A::create(AttackKit::picture("7527.png"), {position.x + 10, position.y},
                                  -5.0f, 20.0f, 1.0f, HITS_7527, power, scene));
  }
  if (s >= 11 && s <= 13) changeSprite(2);
  if (s >= 14 && s <= 16) changeSprite(3);
  if (s >= 17 && s <= 20) changeSprite(4);
}

void PlayerBullet::exeATK7528(int level) {
  const int s = skillTick;
  AttackKit::timetable(scene, supportFlag != 0, s, "バージオンゴッド", 10, 30, skillState);
  const int power = AttackKit::raise(AttackKit::pick(POWER_7528, level), powerUp);
  if (s == 13) {
    // Takes x from the character but y from the middle of the window. This create is given the
    // picture's name, not the result of AttackKit::picture.
    AttackKit::fire(scene, BulletM06A::create("7528a.png", {position.x, AttackKit::windowMiddle()},
                                              power, scene));
  }
  if (s >= 11 && s <= 13) changeSprite(2);
  if (s >= 14 && s <= 30) changeSprite(3);
}
