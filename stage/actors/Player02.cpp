/*
 * Runs character 2's tick, with values 16 to 20 as shots (codes 7501 to 7505) and 21 to 23 as
 * skills (7506 to 7508).
 */
#include "stage/actors/Player02.h"

#include "engine/core/Ref.h"

Player02* Player02::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Player02>(position, scene);
}

bool Player02::init(eng::Vec2 position, StageScene* scene) {
  return setUpPlayer(position, scene, "d750.png", 32);
}

void Player02::exeAction() {
  changeSprite((tick % 6) / 3);
  if (skillState != 2) attack();
  skill();
}

void Player02::attack() {
  attackAs(2);
}

void Player02::skill() {
  skillAs(2, false);
}
