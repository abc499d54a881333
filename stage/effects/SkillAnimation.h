#pragma once

#include "engine/Node.h"
#include "foundation/Util.h"

// The cut-in shown when the player releases a skill; it removes itself when its run is over.
class SkillAnimation : public eng::Node {
 public:
  static SkillAnimation* create(Util::PLAYER character);
  bool init(Util::PLAYER character);

  void start();

 private:
  eng::Node* container = nullptr;
};
