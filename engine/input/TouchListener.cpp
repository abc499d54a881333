#include "engine/input/TouchListener.h"

#include <algorithm>

namespace eng {

TouchListener* TouchListener::create() {
  return createAutoreleased<TouchListener>();
}

TouchListener::TouchListener() : EventListener(Kind::Touch) {}

bool TouchListener::hasClaimed(int touchId) const {
  return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

void TouchListener::claim(int touchId) {
  if (!hasClaimed(touchId)) claimed_.push_back(touchId);
}

void TouchListener::unclaim(int touchId) {
  claimed_.erase(std::remove(claimed_.begin(), claimed_.end(), touchId), claimed_.end());
}

}  // namespace eng
