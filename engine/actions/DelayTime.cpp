/*
 * Stores the wait as the action's duration; update is empty, so only time passes.
 */
#include "engine/actions/DelayTime.h"

namespace eng {

DelayTime* DelayTime::create(float duration) {
  return createAutoreleased<DelayTime>(duration);
}

bool DelayTime::init(float duration) {
  setDuration(duration);
  return true;
}

}  // namespace eng
