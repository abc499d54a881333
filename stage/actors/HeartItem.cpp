/*
 * Gives a dropped item its reward: the inherited setUp and step handle placing and moving it, and
 * Collect credits the points to the stage.
 */
#include "stage/actors/HeartItem.h"

#include "engine/core/Ref.h"
#include "stage/StageScene.h"

HeartItem* HeartItem::create(eng::Sprite* sprite, eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<HeartItem>(sprite, position, scene);
}

bool HeartItem::init(eng::Sprite* sprite, eng::Vec2 position, StageScene* scene) {
  return setUp(sprite, position, scene);
}

bool HeartItem::exeAction() {
  return step();
}

void HeartItem::Collect() {
  scene->addHeartPoint(200);
}
