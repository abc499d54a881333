/*
 * Runs character 0's tick, sending values 0 to 4 to the shots and 5 to 7 to the skills.
 */
#include "stage/actors/Player00.h"

#include "engine/core/Ref.h"

Player00* Player00::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Player00>(position, scene);
}

bool Player00::init(eng::Vec2 position, StageScene* scene) {
  return setUpPlayer(position, scene, "d700.png", 32);
}

void Player00::exeAction() {
  // Shows cell 0 for three ticks, then cell 1 for three.
  changeSprite((tick % 6) / 3);
  if (skillState != 2) attack();
  skill();
}

void Player00::attack() {
  attackAs(0);
}

void Player00::skill() {
  skillAs(0, false);
}
