/*
 * Runs character 1's tick, where values 8 to 12 fire as shots and 13 to 15 as skills.
 */
#include "stage/actors/Player01.h"

#include "engine/core/Ref.h"

Player01* Player01::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Player01>(position, scene);
}

bool Player01::init(eng::Vec2 position, StageScene* scene) {
  return setUpPlayer(position, scene, "d701.png", 34);
}

void Player01::exeAction() {
  changeSprite((tick % 6) / 3);
  // Shots pause while a granted skill is in state 2.
  if (skillState != 2) attack();
  skill();
}

void Player01::attack() {
  attackAs(1);
}

void Player01::skill() {
  skillAs(1, false);
}
