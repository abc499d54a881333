/*
 * Leaves set-up and the per-frame step to the shared drop item code and adds only its own reward,
 * paid to the scene in Collect.
 */
#include "stage/actors/SkillItem.h"

#include "engine/core/Ref.h"
#include "stage/StageScene.h"

SkillItem* SkillItem::create(eng::Sprite* sprite, eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<SkillItem>(sprite, position, scene);
}

bool SkillItem::init(eng::Sprite* sprite, eng::Vec2 position, StageScene* scene) {
  return setUp(sprite, position, scene);
}

bool SkillItem::exeAction() {
  return step();
}

void SkillItem::Collect() {
  scene->addSkillPoint(1000);
}
