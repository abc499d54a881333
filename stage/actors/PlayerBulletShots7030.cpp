#include "stage/actors/PlayerBullet.h"

// Character 4's shots: borrowed patterns, run on this character (its tick, position and its
// power-up flag, which is never set for character 4).

void PlayerBullet::exeATK7031(int level) {
  exeATK7521(level);
}

void PlayerBullet::exeATK7032(int level) {
  exeATK7012(level);
}

void PlayerBullet::exeATK7033(int level) {}

void PlayerBullet::exeATK7034(int level) {}

void PlayerBullet::exeATK7035(int level) {
  exeATK7015(level);
}
