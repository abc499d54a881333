#include "stage/actors/PlayerBullet.h"

// Character 3's shots (value 28 is passive and fires nothing).

void PlayerBullet::exeATK7521(int level) {}

void PlayerBullet::exeATK7522(int level) {}

void PlayerBullet::exeATK7523(int level) {}

void PlayerBullet::exeATK7524(int level) {}
