#include "stage/actors/PlayerBullet.h"

// Character 5's shots.

void PlayerBullet::exeATK7051(int level) {}

void PlayerBullet::exeATK7052(int level) {}

void PlayerBullet::exeATK7053(int level) {}

void PlayerBullet::exeATK7054(int level) {}

void PlayerBullet::exeATK7055(int level) {}
