#include "stage/actors/PlayerBullet.h"

// Character 5's skills. 7056 mirrors character 2's first skill (7506) as the character's shots
// mirror its first shots; 7057 has no pattern and ends the skill at once, so that the shots are
// not held and the skill button works again.

void PlayerBullet::exeATK7056(int level) {
  exeATK7506(level);
}

void PlayerBullet::exeATK7057(int level) {
  skillState = 0;
}

void PlayerBullet::exeATK7058(int level) {
  exeATK7008(level);
}
