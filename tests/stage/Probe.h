#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "stage/actors/StageObject.h"

// A stage actor for tests: counts its steps, runs an optional action on each and asks to be
// removed once `life` steps have passed (never when life is 0).
class Probe : public StageObject {
 public:
  static Probe* create(int life = 0) { return eng::createAutoreleased<Probe>(life); }
  using eng::Node::init;
  bool init(int steps) {
    life = steps;
    return eng::Node::init();
  }
  bool exe() override {
    ++steps;
    if (onStep) onStep(*this);
    return life > 0 && steps >= life;
  }
  bool addDamage(int power) override { return true; }

  int steps = 0;
  int life = 0;
  std::function<void(Probe&)> onStep;
};
