#include "stage/actors/PlayerBullet.h"

// Character 3's skills.

void PlayerBullet::exeATK7526(int level, bool showCells) {}

void PlayerBullet::exeATK7527(int level) {}

void PlayerBullet::exeATK7528(int level) {}
