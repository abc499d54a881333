/*
 * Adds up frame time, turns it into progress for update(), and reports the overshoot.
 */
#include "engine/scene/FiniteTimeAction.h"

#include <algorithm>

namespace eng {

void FiniteTimeAction::startWithTarget(Node* node) {
  Action::startWithTarget(node);
  elapsed = 0;
  done = false;
}

bool FiniteTimeAction::step(float dt) {
  return advance(dt) >= 0;
}

double FiniteTimeAction::advance(double dt) {
  if (done) return 0;
  elapsed += dt;
  if (duration <= 0 || elapsed + TIME_EPSILON >= duration) {
    done = true;
    // Completion within the tolerance gives a negative difference; unclamped, step() would read it
    // as still running.
    double left = std::max(0.0, elapsed - duration);
    update(1);
    return left;
  }
  update(static_cast<float>(elapsed / duration));
  return -1;
}

}  // namespace eng
