/*
 * Fixes FadeTo's end value at 0; reading the start opacity and stepping are inherited.
 */
#include "engine/actions/FadeOut.h"

namespace eng {

FadeOut* FadeOut::create(float duration) {
  return createAutoreleased<FadeOut>(duration);
}

bool FadeOut::init(float duration) {
  return FadeTo::init(duration, 0);
}

}  // namespace eng
