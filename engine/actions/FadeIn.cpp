/*
 * Fixes FadeTo's end value at 255; reading the start opacity and stepping are inherited.
 */
#include "engine/actions/FadeIn.h"

namespace eng {

FadeIn* FadeIn::create(float duration) {
  return createAutoreleased<FadeIn>(duration);
}

bool FadeIn::init(float duration) {
  return FadeTo::init(duration, 255);
}

}  // namespace eng
