#pragma once

#include "stage/actors/SupPlayer.h"

// Support character 0: its picture strip and the dispatch from its equipped values.
class SupPlayer00 : public SupPlayer {
 public:
  static SupPlayer00* create(eng::Vec2 position, StageScene* scene);
  using eng::Node::init;
  bool init(eng::Vec2 position, StageScene* scene);

  void attack() override;
};
