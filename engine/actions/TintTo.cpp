/*
 * Blends red, green and blue separately from the colour captured at start to the target.
 */
#include "engine/actions/TintTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

namespace {

uint8_t mix(uint8_t a, uint8_t b, float t) {
  // The difference is an int, so it may be negative. Rounding to the nearest value replaces the
  // cast's truncation: 0 to 255 at t = 0.5 gives 127.5, stored as 128.
  return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
  return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
  setDuration(duration);
  to = color;
  return true;
}

void TintTo::startWithTarget(Node* node) {
  FiniteTimeAction::startWithTarget(node);
  if (node) from = node->getColor();
}

void TintTo::update(float t) {
  if (!target) return;
  target->setColor(Color3B(mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t)));
}

}  // namespace eng
