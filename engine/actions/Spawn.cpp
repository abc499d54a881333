/*
 * Converts the shared progress to seconds and gives each unfinished part its own progress. With
 * parts of 1 s and 2 s, t = 0.25 is 0.5 s, so they receive 0.5 and 0.25.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace eng {

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& list) {
  return createAutoreleased<Spawn>(list);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& list) {
  float longest = 0;
  for (FiniteTimeAction* action : list) {
    if (!action) continue;
    actions.pushBack(action);
    longest = std::max(longest, action->getDuration());
  }
  setDuration(longest);
  return true;
}

void Spawn::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  // Clearing the flags at every start lets the same spawn run again, for instance inside a repeat.
  finished.assign(actions.size(), false);
  for (FiniteTimeAction* action : actions) action->startWithTarget(node);
}

void Spawn::stop() {
  for (size_t i = 0; i < actions.size(); ++i) {
    // Before the first start the flags are empty, so no part is stopped.
    if (i < finished.size() && !finished[i]) actions.at(i)->stop();
  }
  FiniteTimeAction::stop();
}

void Spawn::update(float t) {
  const double now = static_cast<double>(t) * getDuration();
  for (size_t i = 0; i < actions.size() && i < finished.size(); ++i) {
    if (!target) return;  // a callback stopped the spawn
    if (finished[i]) continue;
    FiniteTimeAction* action = actions.at(i);
    const double length = action->getDuration();
    // Parts without duration complete at their first update, which also keeps the division below
    // from dividing by zero.
    if (t >= 1 || length <= 0 || now + TIME_EPSILON >= length) {
      finished[i] = true;
      action->update(1);
      if (target) action->stop();
      continue;
    }
    action->update(static_cast<float>(now / length));
  }
}

}  // namespace eng
