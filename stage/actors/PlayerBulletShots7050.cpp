#include "stage/actors/PlayerBullet.h"

// Character 5's shots: borrowed patterns, run on this character. Its first two shots take the
// first two shots of character 2, whose codes they mirror (7051 / 7501, 7052 / 7502).

void PlayerBullet::exeATK7051(int level) {
  exeATK7501(level);
}

void PlayerBullet::exeATK7052(int level) {
  exeATK7502(level);
}

void PlayerBullet::exeATK7053(int level) {
  exeATK7001(level);
}

void PlayerBullet::exeATK7054(int level) {
  exeATK7002(level);
}

void PlayerBullet::exeATK7055(int level) {
  exeATK7004(level);
}
