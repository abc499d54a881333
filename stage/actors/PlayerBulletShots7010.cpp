#include "stage/actors/PlayerBullet.h"

// Character 1's shots.

void PlayerBullet::exeATK7011(int level) {}

void PlayerBullet::exeATK7012(int level) {}

void PlayerBullet::exeATK7013(int level) {}

void PlayerBullet::exeATK7014(int level) {}

void PlayerBullet::exeATK7015(int level) {}
