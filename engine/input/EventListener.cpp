/*
 * Stores a listener's kind and reads its node through the WeakRef.
 */
#include "engine/input/EventListener.h"

namespace eng {

EventListener::EventListener(Kind kind) : kind(kind) {}

EventListener::~EventListener() = default;

Node* EventListener::getTarget() const {
  return target.get();
}

}  // namespace eng
