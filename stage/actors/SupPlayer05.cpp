/*
 * Supplies strip d751.png and character number 5, whose patterns are mostly forwarded to those of
 * other characters.
 */
#include "stage/actors/SupPlayer05.h"

#include "engine/core/Ref.h"

SupPlayer05* SupPlayer05::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<SupPlayer05>(position, scene);
}

bool SupPlayer05::init(eng::Vec2 position, StageScene* scene) {
  return setUpSupport(position, scene, "d751.png", 32);
}

void SupPlayer05::attack() {
  attackAs(5);
}
