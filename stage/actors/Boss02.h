#pragma once

#include "stage/actors/Boss.h"

// Boss 02, brought in by its layout keyword with its banner and the boss gauge.
class Boss02 : public Boss {
 public:
  static Boss02* create(eng::Vec2 position, StageScene* scene);
  bool init(eng::Vec2 position, StageScene* scene);

  void move() override;
};
