/*
 * Supplies strip d750.png, cell size 32 and character number 2; flight, shots and skill timing are
 * inherited.
 */
#include "stage/actors/SupPlayer02.h"

#include "engine/core/Ref.h"

SupPlayer02* SupPlayer02::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<SupPlayer02>(position, scene);
}

bool SupPlayer02::init(eng::Vec2 position, StageScene* scene) {
  return setUpSupport(position, scene, "d750.png", 32);
}

void SupPlayer02::attack() {
  attackAs(2);
}
