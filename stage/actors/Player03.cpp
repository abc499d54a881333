#include "stage/actors/Player03.h"

#include "engine/core/Ref.h"
#include "foundation/GameData.h"

Player03* Player03::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Player03>(position, scene);
}

bool Player03::init(eng::Vec2 position, StageScene* scene) {
  // The passive attack 28 in any slot switches the strip and raises the power of the patterns.
  equipment = GameData::getInstance()->getBullets();
  powerUp = holdsPowerUp(equipment);
  return setUpPlayer(position, scene, powerUp ? "d752a.png" : "d752.png", 32);
}

void Player03::exeAction() {
  changeSprite((tick % 6) / 3);
  if (skillState != 2) attack();
  skill();
}

void Player03::attack() {
  attackAs(3);
}

void Player03::skill() {
  skillAs(3, false);
}
