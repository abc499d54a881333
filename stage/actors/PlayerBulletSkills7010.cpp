#include "stage/actors/PlayerBullet.h"

// Character 1's skills.

void PlayerBullet::exeATK7016(int level) {}

void PlayerBullet::exeATK7017(int level) {}

void PlayerBullet::exeATK7018(int level) {}
