/*
 * Moves a node's opacity linearly from the value found at start to the one given to init.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
  setDuration(duration);
  to = opacity;
  return true;
}

void FadeTo::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  if (node) from = node->getOpacity();
}

void FadeTo::update(float t) {
  if (!target) return;
  // The difference is a signed int, so fading down works: 200 to 50 at t = 0.5 gives 125.
  target->setOpacity(static_cast<uint8_t>(std::lround(from + (to - from) * t)));
}

}  // namespace eng
