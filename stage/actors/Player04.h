#pragma once

#include "stage/actors/Player.h"

// Main character 4: its picture strip and the dispatch from its equipped values to its patterns.
class Player04 : public Player {
 public:
  static Player04* create(eng::Vec2 position, StageScene* scene);
  using eng::Node::init;
  bool init(eng::Vec2 position, StageScene* scene);

  void exeAction() override;
  void attack();
  void skill();
};
