#pragma once

#include "stage/actors/Player.h"

// Main character 5: its picture strip and the dispatch from its equipped values to its patterns.
class Player05 : public Player {
 public:
  static Player05* create(eng::Vec2 position, StageScene* scene);
  using eng::Node::init;
  bool init(eng::Vec2 position, StageScene* scene);

  void exeAction() override;
  void attack();
  void skill();
};
