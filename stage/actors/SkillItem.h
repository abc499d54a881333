#pragma once

#include "stage/actors/DropItem.h"

// A dropped item worth skill points: 1000 towards the main character's skill.
// Made by a dying enemy with a new sprite of its picture; the stage's item list retains it.
class SkillItem : public DropItem {
 public:
  static SkillItem* create(eng::Sprite* sprite, eng::Vec2 position, StageScene* scene);
  using eng::Node::init;
  bool init(eng::Sprite* sprite, eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
  void Collect() override;
};
