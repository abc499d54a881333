#include "stage/actors/PlayerBullet.h"

// Character 0's shots.

void PlayerBullet::exeATK7001(int level) {}

void PlayerBullet::exeATK7002(int level) {}

void PlayerBullet::exeATK7003(int level) {}

void PlayerBullet::exeATK7004(int level) {}

void PlayerBullet::exeATK7005(int level) {}
