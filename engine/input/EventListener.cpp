#include "engine/input/EventListener.h"

namespace eng {

EventListener::EventListener(Kind kind) : kind_(kind) {}

EventListener::~EventListener() = default;

Node* EventListener::getTarget() const {
  return target_.get();
}

}  // namespace eng
