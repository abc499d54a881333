#include "stage/actors/PlayerBullet.h"

// Character 4's skills. 7037 and 7038 have no pattern: they end the skill at once, so that
// the shots are not held and the skill button works again.

void PlayerBullet::exeATK7036(int level, bool showCells) {
  exeATK7526(level, showCells);
}

void PlayerBullet::exeATK7037(int level) {
  skillState = 0;
}

void PlayerBullet::exeATK7038(int level) {
  skillState = 0;
}
