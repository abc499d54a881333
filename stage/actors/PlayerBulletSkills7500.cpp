#include "stage/actors/PlayerBullet.h"

// Character 2's skills.

void PlayerBullet::exeATK7506(int level) {}

void PlayerBullet::exeATK7507(int level) {}

void PlayerBullet::exeATK7508(int level) {}
