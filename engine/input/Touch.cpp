/*
 * Keeps a touch's last two positions, so the delta covers one move; the start never changes.
 */
#include "engine/input/Touch.h"

namespace eng {

Touch::Touch(int id, Vec2 location)
    : id(id), location(location), previous(location), start(location) {}

Vec2 Touch::getDelta() const {
  return Vec2{location.x - previous.x, location.y - previous.y};
}

void Touch::moveTo(Vec2 to) {
  previous = location;
  location = to;
}

}  // namespace eng
