#include "engine/input/Touch.h"

namespace eng {

Touch::Touch(int id, Vec2 location)
    : id_(id), location_(location), previous_(location), start_(location) {}

Vec2 Touch::getDelta() const {
  return Vec2{location_.x - previous_.x, location_.y - previous_.y};
}

void Touch::moveTo(Vec2 location) {
  previous_ = location_;
  location_ = location;
}

}  // namespace eng
