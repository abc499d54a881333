#include "stage/actors/PlayerBullet.h"

// Character 2's shots.

void PlayerBullet::exeATK7501(int level) {}

void PlayerBullet::exeATK7502(int level) {}

void PlayerBullet::exeATK7503(int level) {}

void PlayerBullet::exeATK7504(int level) {}

void PlayerBullet::exeATK7505(int level) {}
