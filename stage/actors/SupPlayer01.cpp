/*
 * Ties the shared support behaviour to strip d701.png and character 1's values; its cell size is
 * 34, not 32.
 */
#include "stage/actors/SupPlayer01.h"

#include "engine/core/Ref.h"

SupPlayer01* SupPlayer01::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<SupPlayer01>(position, scene);
}

bool SupPlayer01::init(eng::Vec2 position, StageScene* scene) {
  return setUpSupport(position, scene, "d701.png", 34);
}

void SupPlayer01::attack() {
  attackAs(1);
}
