#pragma once

#include "stage/actors/Enemy.h"

// Enemy kind 04, brought in by its layout keyword at a column on the window's top edge.
class Enemy04 : public Enemy {
 public:
  static Enemy04* create(eng::Vec2 position, StageScene* scene);
  bool init(eng::Vec2 position, StageScene* scene);

  bool exeAction() override;
};
