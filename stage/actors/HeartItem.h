#pragma once

#include "stage/actors/DropItem.h"

// A dropped item worth heart points: 200 towards calling in the support character.
// Made by a dying enemy with a new sprite of its picture; the stage's item list retains it.
class HeartItem : public DropItem {
 public:
  static HeartItem* create(eng::Sprite* sprite, eng::Vec2 position, StageScene* scene);
  using eng::Node::init;
  bool init(eng::Sprite* sprite, eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
  void Collect() override;
};
