#pragma once

#include "stage/actors/SupPlayer.h"

// Support character 3: its picture strip and the dispatch from its equipped values.
class SupPlayer03 : public SupPlayer {
 public:
  static SupPlayer03* create(eng::Vec2 position, StageScene* scene);
  using eng::Node::init;
  bool init(eng::Vec2 position, StageScene* scene);

  void attack() override;
};
