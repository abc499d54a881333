/*
 * Creates single-touch listeners and keeps the ids of the touches each has claimed. Claiming an id
 * twice stores it once, and dropping an id not held changes nothing.
 */
#include "engine/input/TouchListener.h"

#include <algorithm>

namespace eng {

TouchListener* TouchListener::create() {
  return createAutoreleased<TouchListener>();
}

TouchListener::TouchListener() : EventListener(Kind::Touch) {}

bool TouchListener::hasClaimed(int touchId) const {
  return std::find(claimed.begin(), claimed.end(), touchId) != claimed.end();
}

void TouchListener::claim(int touchId) {
  if (!hasClaimed(touchId)) claimed.push_back(touchId);
}

void TouchListener::unclaim(int touchId) {
  claimed.erase(std::remove(claimed.begin(), claimed.end(), touchId), claimed.end());
}

}  // namespace eng
