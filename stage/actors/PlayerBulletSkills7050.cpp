#include "stage/actors/PlayerBullet.h"

// Character 5's skills.

void PlayerBullet::exeATK7056(int level) {}

void PlayerBullet::exeATK7057(int level) {}

void PlayerBullet::exeATK7058(int level) {}
