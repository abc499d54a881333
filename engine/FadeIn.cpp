/*
 * Raises a node's opacity linearly to 255, starting from the value read when the action starts.
 */
#include "engine/FadeIn.h"

#include <cmath>

#include "engine/Node.h"

namespace eng {

FadeIn* FadeIn::create(float duration) {
  return createAutoreleased<FadeIn>(duration);
}

bool FadeIn::init(float duration) {
  setDuration(duration);
  return true;
}

void FadeIn::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  if (node) from = node->getOpacity();
}

void FadeIn::update(float t) {
  if (!target) return;
  // From 55 at t = 0.5 this gives 55 + 200 * 0.5 = 155.
  target->setOpacity(static_cast<uint8_t>(std::lround(from + (255 - from) * t)));
}

}  // namespace eng
