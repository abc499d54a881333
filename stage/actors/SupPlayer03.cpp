#include "stage/actors/SupPlayer03.h"

#include "engine/core/Ref.h"
#include "foundation/GameData.h"

SupPlayer03* SupPlayer03::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<SupPlayer03>(position, scene);
}

bool SupPlayer03::init(eng::Vec2 position, StageScene* scene) {
  // The passive value 28 in any slot switches the strip and raises the power of the patterns.
  GameData* data = GameData::getInstance();
  equipment = data->getBullets(data->getSupport());
  powerUp = holdsPowerUp(equipment);
  return setUpSupport(position, scene, powerUp ? "d752a.png" : "d752.png", 32);
}

void SupPlayer03::attack() {
  attackAs(3);
}
