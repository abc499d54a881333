#include "stage/actors/PlayerBullet.h"

// Character 0's skills.

void PlayerBullet::exeATK7006(int level) {}

void PlayerBullet::exeATK7007(int level) {}

void PlayerBullet::exeATK7008(int level) {}
