/*
 * Supplies strip d703.png and character number 4, and passes true so that skill 7036 also changes
 * the sprite cells.
 */
#include "stage/actors/SupPlayer04.h"

#include "engine/core/Ref.h"

SupPlayer04* SupPlayer04::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<SupPlayer04>(position, scene);
}

bool SupPlayer04::init(eng::Vec2 position, StageScene* scene) {
  return setUpSupport(position, scene, "d703.png", 32);
}

void SupPlayer04::attack() {
  attackAs(4, true);
}
