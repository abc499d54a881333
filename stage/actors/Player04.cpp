/*
 * Runs character 4's tick, with values 32 to 36 as shots and 37 to 39 as skills.
 */
#include "stage/actors/Player04.h"

#include "engine/core/Ref.h"

Player04* Player04::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Player04>(position, scene);
}

bool Player04::init(eng::Vec2 position, StageScene* scene) {
  return setUpPlayer(position, scene, "d703.png", 32);
}

void Player04::exeAction() {
  changeSprite((tick % 6) / 3);
  if (skillState != 2) attack();
  skill();
}

void Player04::attack() {
  attackAs(4);
}

void Player04::skill() {
  // The true flag matters only for value 37, code 7036.
  skillAs(4, true);
}
