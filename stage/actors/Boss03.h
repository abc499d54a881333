#pragma once

#include "stage/actors/Boss.h"

// Boss 03, brought in by its layout keyword with its banner and the boss gauge.
class Boss03 : public Boss {
 public:
  static Boss03* create(eng::Vec2 position, StageScene* scene);
  bool init(eng::Vec2 position, StageScene* scene);

  void move() override;
};
