#pragma once

#include "stage/actors/Enemy.h"

// Enemy kind 00, brought in by its layout keyword at a column on the window's top edge.
class Enemy00 : public Enemy {
 public:
  static Enemy00* create(eng::Vec2 position, StageScene* scene);
  bool init(eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
};
