#include "stage/actors/PlayerBullet.h"

// Character 4's shots.

void PlayerBullet::exeATK7031(int level) {}

void PlayerBullet::exeATK7032(int level) {}

void PlayerBullet::exeATK7033(int level) {}

void PlayerBullet::exeATK7034(int level) {}

void PlayerBullet::exeATK7035(int level) {}
