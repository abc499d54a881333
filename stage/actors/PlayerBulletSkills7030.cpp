#include "stage/actors/PlayerBullet.h"

// Character 4's skills.

void PlayerBullet::exeATK7036(int level, bool showCells) {}

void PlayerBullet::exeATK7037(int level) {}

void PlayerBullet::exeATK7038(int level) {}
