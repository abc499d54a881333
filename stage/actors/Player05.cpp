/*
 * Runs character 5's tick, with values 40 to 44 as shots (codes 7051 to 7055) and 45 to 47 as
 * skills (7056 to 7058).
 */
#include "stage/actors/Player05.h"

#include "engine/core/Ref.h"

Player05* Player05::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Player05>(position, scene);
}

bool Player05::init(eng::Vec2 position, StageScene* scene) {
  return setUpPlayer(position, scene, "d751.png", 32);
}

void Player05::exeAction() {
  changeSprite((tick % 6) / 3);
  if (skillState != 2) attack();
  skill();
}

void Player05::attack() {
  attackAs(5);
}

void Player05::skill() {
  skillAs(5, false);
}
