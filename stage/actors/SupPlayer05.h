#pragma once

#include "stage/actors/SupPlayer.h"

// Support character 5: its picture strip and the dispatch from its equipped values.
class SupPlayer05 : public SupPlayer {
 public:
  static SupPlayer05* create(eng::Vec2 position, StageScene* scene);
  using eng::Node::init;
  bool init(eng::Vec2 position, StageScene* scene);

  void attack() override;
};
