/*
 * Creates autoreleased all-at-once listeners and tags them with the MultiTouch kind.
 */
#include "engine/input/MultiTouchListener.h"

namespace eng {

MultiTouchListener* MultiTouchListener::create() {
  return createAutoreleased<MultiTouchListener>();
}

MultiTouchListener::MultiTouchListener() : EventListener(Kind::MultiTouch) {}

}  // namespace eng
