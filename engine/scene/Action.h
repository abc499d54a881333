// Base of every timed action. Node::runAction starts an action on a node (the node keeps the
// action alive while it runs); the ActionManager steps it once per frame with the frame time.
//
// Timing rule, the same for every action kind:
// - An action started during a frame takes its first step at the next action step (a CallFunc
//   run from a touch handler therefore runs at the next action step, never inside the handler).
// - It completes on the step where its elapsed time reaches its duration (a duration of 0
//   completes on its first step).
// - The next action of a Sequence, a CallFunc included, starts in that same step, with the time
//   left over.
// - While its node is outside the running scene an action is paused: time does not advance.
// A retained action may be run again later: running it restarts it from its beginning.
#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
 public:
  static constexpr int INVALID_TAG = -1;

  // Binds the action to its node and resets it to its beginning.
  virtual void startWithTarget(Node* target);
  // Detaches the action from its node; it can be started again later.
  virtual void stop();
  // Advances the action by dt seconds; returns true once it has completed.
  virtual bool step(float dt) = 0;
  virtual bool isDone() const = 0;

  Node* getTarget() const { return target; }
  void setTag(int value) { tag = value; }
  int getTag() const { return tag; }

 protected:
  Action() = default;

  Node* target = nullptr;

 private:
  friend class ActionManager;
  int tag = INVALID_TAG;
  // The first action step that may advance this action.
  uint64_t firstStep = 0;
};

}  // namespace eng
