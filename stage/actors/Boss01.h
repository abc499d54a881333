#pragma once

#include "stage/actors/Boss.h"

// Boss 01, brought in by its layout keyword with its banner and the boss gauge.
class Boss01 : public Boss {
 public:
  static Boss01* create(eng::Vec2 position, StageScene* scene);
  bool init(eng::Vec2 position, StageScene* scene);

  void move() override;
};
