/*
 * Turns a stored attack value into a call of the matching pattern. Values come in blocks of eight
 * per character: the first five are shots, the last three skills. Callers first check the block
 * with isShotOf or isSkillOf, then pass attackCode's result to exeATK, which looks the code up and
 * runs the member on this character.
 */
#include "stage/actors/PlayerBullet.h"

#include <algorithm>

namespace {

// Attack code base of each character: value 8c + k names code base(c) + k + 1.
constexpr int kCodeBase[] = {7000, 7010, 7500, 7520, 7030, 7050};
// 28 is 8 * 3 + 4, inside character 3's shot range, so isShotOf has to exclude it by hand; its
// code, 7525, has no row in the pattern table.
constexpr int kPassivePowerUp = 28;

}  // namespace

int PlayerBullet::attackCode(int bulletType) {
  // Keeps the index into kCodeBase valid. The 0 returned here matches no pattern, so exeATK
  // answers false.
  if (bulletType < 0 || bulletType >= Util::BULLET_TYPE_NONE) return 0;
  // Value 19 gives 19 / 8 = 2 and 19 % 8 = 3, hence 7500 + 3 + 1 = 7504.
  return kCodeBase[bulletType / 8] + bulletType % 8 + 1;
}

bool PlayerBullet::isShotOf(int character, int bulletType) {
  if (bulletType == kPassivePowerUp) return false;
  return bulletType >= 8 * character && bulletType <= 8 * character + 4;
}

bool PlayerBullet::isSkillOf(int character, int bulletType) {
  return bulletType >= 8 * character + 5 && bulletType <= 8 * character + 7;
}

bool PlayerBullet::holdsPowerUp(const std::vector<Util::BULLET_TYPE>& slots) {
  return std::find(slots.begin(), slots.end(), kPassivePowerUp) != slots.end();
}

bool PlayerBullet::exeATK(int code, int level, bool showCells) {
  // The two skills that can show the character's skill cells take the flag.
  if (code == 7036) {
    exeATK7036(level, showCells);
    return true;
  }
  if (code == 7526) {
    exeATK7526(level, showCells);
    return true;
  }
  // Rows hold members that take only a level, which is why the two skills with an extra flag are
  // handled above. A new pattern needs a row here, or exeATK never reaches it.
  struct Pattern {
    int code;
    void (PlayerBullet::*run)(int);
  };
  static constexpr Pattern kPatterns[] = {
      {7001, &PlayerBullet::exeATK7001}, {7002, &PlayerBullet::exeATK7002},
      {7003, &PlayerBullet::exeATK7003}, {7004, &PlayerBullet::exeATK7004},
      {7005, &PlayerBullet::exeATK7005}, {7006, &PlayerBullet::exeATK7006},
      {7007, &PlayerBullet::exeATK7007}, {7008, &PlayerBullet::exeATK7008},
      {7011, &PlayerBullet::exeATK7011}, {7012, &PlayerBullet::exeATK7012},
      {7013, &PlayerBullet::exeATK7013}, {7014, &PlayerBullet::exeATK7014},
      {7015, &PlayerBullet::exeATK7015}, {7016, &PlayerBullet::exeATK7016},
      {7017, &PlayerBullet::exeATK7017}, {7018, &PlayerBullet::exeATK7018},
      {7031, &PlayerBullet::exeATK7031}, {7032, &PlayerBullet::exeATK7032},
      {7033, &PlayerBullet::exeATK7033}, {7034, &PlayerBullet::exeATK7034},
      {7035, &PlayerBullet::exeATK7035}, {7037, &PlayerBullet::exeATK7037},
      {7038, &PlayerBullet::exeATK7038}, {7051, &PlayerBullet::exeATK7051},
      {7052, &PlayerBullet::exeATK7052}, {7053, &PlayerBullet::exeATK7053},
      {7054, &PlayerBullet::exeATK7054}, {7055, &PlayerBullet::exeATK7055},
      {7056, &PlayerBullet::exeATK7056}, {7057, &PlayerBullet::exeATK7057},
      {7058, &PlayerBullet::exeATK7058}, {7501, &PlayerBullet::exeATK7501},
      {7502, &PlayerBullet::exeATK7502}, {7503, &PlayerBullet::exeATK7503},
      {7504, &PlayerBullet::exeATK7504}, {7505, &PlayerBullet::exeATK7505},
      {7506, &PlayerBullet::exeATK7506}, {7507, &PlayerBullet::exeATK7507},
      {7508, &PlayerBullet::exeATK7508}, {7521, &PlayerBullet::exeATK7521},
      {7522, &PlayerBullet::exeATK7522}, {7523, &PlayerBullet::exeATK7523},
      {7524, &PlayerBullet::exeATK7524}, {7527, &PlayerBullet::exeATK7527},
      {7528, &PlayerBullet::exeATK7528},
  };
  // Codes are unique, so the order of the rows does not affect the result.
  for (const Pattern& pattern : kPatterns) {
    if (pattern.code == code) {
      (this->*pattern.run)(level);
      return true;
    }
  }
  return false;
}
