#pragma once

#include "stage/actors/Enemy.h"

// Enemy kind 08, brought in by its layout keyword at a column on the window's top edge.
class Enemy08 : public Enemy {
 public:
  static Enemy08* create(eng::Vec2 position, StageScene* scene);
  bool init(eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
};
