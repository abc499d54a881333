/*
 * Maps the progress of the whole sequence to one current action at a time, so a single update may
 * finish several actions and begin the next.
 */
#include "engine/actions/Sequence.h"

namespace eng {

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& list) {
  return createAutoreleased<Sequence>(list);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& list) {
  double total = 0;
  for (FiniteTimeAction* action : list) {
    if (!action) continue;
    actions.pushBack(action);
    // Null entries are skipped in both lists, so their indexes agree: durations 1, null, 2 give
    // start times 0 and 1 and a total of 3.
    startTimes.push_back(total);
    total += action->getDuration();
  }
  setDuration(static_cast<float>(total));
  return true;
}

void Sequence::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  current = 0;
  currentStarted = false;
}

void Sequence::stop() {
  if (current < actions.size() && currentStarted) actions.at(current)->stop();
  FiniteTimeAction::stop();
}

void Sequence::update(float t) {
  const double now = static_cast<double>(t) * getDuration();
  while (current < actions.size()) {
    if (!target) return;  // a callback stopped the sequence
    FiniteTimeAction* action = actions.at(current);
    if (!currentStarted) {
      action->startWithTarget(target);
      currentStarted = true;
    }
    const double start = startTimes[current];
    const double length = action->getDuration();
    // At t >= 1 every remaining action completes, even if rounding leaves now just short of its
    // end.
    if (t >= 1 || length <= 0 || now + TIME_EPSILON >= start + length) {
      action->update(1);
      // If a callback in update(1) stopped the sequence, stop() has already stopped this action.
      if (!target) return;
      action->stop();
      ++current;
      currentStarted = false;
      continue;
    }
    // The tolerance can finish the previous action slightly early, leaving now just below start;
    // hence the clamp to 0.
    double local = (now - start) / length;
    action->update(static_cast<float>(local < 0 ? 0 : local));
    return;
  }
}

}  // namespace eng
