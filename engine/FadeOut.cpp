/*
 * Lowers a node's opacity linearly to 0, starting from the value read when the action starts.
 */
#include "engine/FadeOut.h"

#include <cmath>

#include "engine/Node.h"

namespace eng {

FadeOut* FadeOut::create(float duration) {
  return createAutoreleased<FadeOut>(duration);
}

bool FadeOut::init(float duration) {
  setDuration(duration);
  return true;
}

void FadeOut::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  if (node) from = node->getOpacity();
}

void FadeOut::update(float t) {
  if (!target) return;
  // From 200 at t = 0.25 this gives 200 - 50 = 150.
  target->setOpacity(static_cast<uint8_t>(std::lround(from + (0 - from) * t)));
}

}  // namespace eng
