// An action with a fixed duration in seconds (0 allowed). Subclasses implement update(t) with the
// progress t from 0 to 1; stepping, completion and the leftover time are handled here.
#pragma once

#include "engine/scene/Action.h"

namespace eng {

class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration; }

  void startWithTarget(Node* target) override;
  bool step(float dt) override;
  bool isDone() const override { return done; }
  // Applies the state at progress t (0..1). Called with 0 when the action starts and 1 when it
  // ends; an instant action does its work on the call with 1.
  virtual void update(float t) = 0;
  // Advances by dt; returns the time left over after completing (>= 0) or -1 while running.
  double advance(double dt);

  // Completion tolerance: float frame times summed over many steps must still reach the end.
  static constexpr double TIME_EPSILON = 1e-5;

 protected:
  FiniteTimeAction() = default;
  void setDuration(float value) { duration = value < 0 ? 0 : value; }

 private:
  float duration = 0;
  double elapsed = 0;
  bool done = false;
};

}  // namespace eng
