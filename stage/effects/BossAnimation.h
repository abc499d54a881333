#pragma once

#include "engine/Node.h"

// The boss-battle banner shown when a boss enters; it removes itself when its run is over.
class BossAnimation : public eng::Node {
 public:
  static BossAnimation* create(int boss);
  bool init(int boss);

  void start();

 private:
  int boss = 0;
};
