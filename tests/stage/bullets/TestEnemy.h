#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "stage/actors/StageObject.h"

namespace hvtest {

// An enemy stand-in: a box of the given size that never moves and answers hits as told, counting
// them and the damage it accepted.
class TestEnemy : public StageObject {
 public:
  static TestEnemy* create(eng::Vec2 at, eng::Size size, bool accepts) {
    return eng::createAutoreleased<TestEnemy>(at, size, accepts);
  }
  using eng::Node::init;
  bool init(eng::Vec2 at, eng::Size size, bool accept) {
    if (!eng::Node::init()) return false;
    setPosition(at);
    setContentSize(size);
    accepts = accept;
    return true;
  }
  bool exe() override { return false; }
  bool addDamage(int power) override {
    ++hits;
    if (accepts) damage += power;
    return accepts;
  }

  bool accepts = true;
  int hits = 0;
  int damage = 0;
};

}  // namespace hvtest
