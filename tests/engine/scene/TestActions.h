// Small actions for the scene-graph tests, built on the scene module's own action base so that
// these tests need no module above it: a call at the action step where it is reached, a slide
// along x, and an action that never ends.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/RefPtr.h"
#include "engine/scene/Action.h"
#include "engine/scene/FiniteTimeAction.h"
#include "engine/scene/Node.h"

namespace hvtest {

// Calls its function once when reached, keeping itself and its node alive while the function
// runs (the function may remove the node or its parent).
class CallAction : public eng::FiniteTimeAction {
 public:
  static CallAction* create(std::function<void()> fn) {
    return eng::createAutoreleased<CallAction>(std::move(fn));
  }
  bool init(std::function<void()> fn) {
    function = std::move(fn);
    return true;
  }
  void update(float t) override {
    if (t < 1 || !function) return;
    eng::RefPtr<CallAction> keepSelf(this);
    eng::RefPtr<eng::Node> keepTarget(target);
    std::function<void()> fn = std::exchange(function, nullptr);
    fn();
  }

 private:
  std::function<void()> function;
};

// Moves its node from where it started by `distance` along x over `duration` seconds.
class SlideAction : public eng::FiniteTimeAction {
 public:
  static SlideAction* create(float duration, float distance) {
    return eng::createAutoreleased<SlideAction>(duration, distance);
  }
  bool init(float duration, float distance) {
    setDuration(duration);
    this->distance = distance;
    return true;
  }
  void startWithTarget(eng::Node* node) override {
    FiniteTimeAction::startWithTarget(node);
    if (node) fromX = node->getPositionX();
  }
  void update(float t) override {
    if (target) target->setPositionX(fromX + distance * t);
  }

 private:
  float distance = 0;
  float fromX = 0;
};

// Runs until stopped; counts its steps.
class EndlessAction : public eng::Action {
 public:
  static EndlessAction* create() { return eng::createAutoreleased<EndlessAction>(); }
  bool init() { return true; }
  bool step(float) override {
    ++steps;
    return false;
  }
  bool isDone() const override { return false; }
  int steps = 0;
};

}  // namespace hvtest
