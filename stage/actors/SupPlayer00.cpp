/*
 * Ties the shared support behaviour to strip d700.png with cell size 32 and to the values of
 * character 0.
 */
#include "stage/actors/SupPlayer00.h"

#include "engine/core/Ref.h"

SupPlayer00* SupPlayer00::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<SupPlayer00>(position, scene);
}

bool SupPlayer00::init(eng::Vec2 position, StageScene* scene) {
  return setUpSupport(position, scene, "d700.png", 32);
}

void SupPlayer00::attack() {
  attackAs(0);
}
