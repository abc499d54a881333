/*
 * Gives actors two pieces of geometry: the angle between two points and a hit box smaller than the
 * picture.
 */
#include "stage/actors/StageObject.h"

#include <cmath>

float StageObject::getRad(float x1, float y1, float x2, float y2) const {
  float dx = x1 - x2;
  float dy = y1 - y2;
  if (dx == 0.0f) {
    if (dy == 0.0f) return 0.0f;
    // Dividing by the absolute value leaves the sign: dy = -5 gives -1 and so -pi/2. The zero case
    // has returned above, which avoids 0/0.
    double unit = static_cast<double>(dy) / std::fabs(static_cast<double>(dy));
    return static_cast<float>(unit * M_PI / 2.0);
  }
  return std::atan2(dy, dx);
}

eng::Rect StageObject::getHitRect() const {
  const eng::Vec2 p = getPosition();
  const eng::Size s = getContentSize();
  // A 64 by 64 actor at (100, 100) gets a 32 by 32 box with its corner at (84, 84).
  return eng::Rect{eng::Vec2{p.x - s.width / 4.0f, p.y - s.height / 4.0f},
                   eng::Size{s.width / 2.0f, s.height / 2.0f}};
}
