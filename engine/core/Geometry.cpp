/*
 * Computes the results of vector, rectangle and 2-D transform operations as new values, leaving
 * the operands unchanged. Rectangle operations work on the minimum and maximum edges and turn the
 * result back into origin and size. A transformed rectangle goes through the point form of apply,
 * corner by corner. The shared constants have constant initialisers, so they are ready before any
 * dynamic static initialiser runs.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

const Vec2 Vec2::ZERO(0, 0);
const Vec2 Vec2::ANCHOR_MIDDLE(0.5f, 0.5f);
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT(0, 0);
const Size Size::ZERO(0, 0);
const Rect Rect::ZERO(0, 0, 0, 0);
const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::GRAY(166, 166, 166);
const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const AffineTransform AffineTransform::IDENTITY{};

float Vec2::length() const {
  return std::sqrt(x * x + y * y);
}

float Vec2::distance(const Vec2& o) const {
  return (*this - o).length();
}

// The result lies between -pi and pi. The zero vector has no direction and yields 0.
float Vec2::getAngle() const {
  return std::atan2(y, x);
}

bool Rect::containsPoint(const Vec2& p) const {
  return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const {
  return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
           o.getMaxY() < getMinY());
}

// An empty rectangle still contributes its origin: the union of Rect::ZERO with (10, 10, 5, 5) is
// (0, 0, 15, 15).
Rect Rect::unionWithRect(const Rect& o) const {
  float minX = std::min(getMinX(), o.getMinX());
  float minY = std::min(getMinY(), o.getMinY());
  float maxX = std::max(getMaxX(), o.getMaxX());
  float maxY = std::max(getMaxY(), o.getMaxY());
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect Rect::intersection(const Rect& o) const {
  float minX = std::max(getMinX(), o.getMinX());
  float minY = std::max(getMinY(), o.getMinY());
  float maxX = std::min(getMaxX(), o.getMaxX());
  float maxY = std::min(getMaxY(), o.getMaxY());
  // Ranges 0..10 and 15..20 give minX 15 and maxX 10, which would otherwise become a width of -5.
  // The origin is kept, so a miss need not equal Rect::ZERO.
  if (maxX < minX || maxY < minY) return Rect(minX, minY, 0, 0);
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

Rect AffineTransform::apply(const Rect& r) const {
  // All four corners are needed because a rotation or a negative scale can make any of them the
  // extreme one. Scaling x by -1 turns the range 2..5 into -5..-2.
  Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                     apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const Vec2& c : corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Order matters: translation(10, 0).concat(scaling(2, 2)) takes x = 3 to 16, while the reverse
// order takes it to 26.
AffineTransform AffineTransform::concat(const AffineTransform& o) const {
  AffineTransform r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

AffineTransform AffineTransform::inverse() const {
  float det = a * d - b * c;
  if (det == 0) return IDENTITY;  // a collapsed node (scale 0) maps nothing back; keep finite
  float inv = 1.0f / det;
  AffineTransform r;
  r.a = d * inv;
  r.b = -b * inv;
  r.c = -c * inv;
  r.d = a * inv;
  // The offset is undone after the linear part, so it is the negated offset passed through the
  // inverted matrix. For scale 2 and tx 10, det is 4 and the new tx is -5, which takes 16 back to
  // 16 * 0.5 - 5 = 3.
  r.tx = (c * ty - d * tx) * inv;
  r.ty = (b * tx - a * ty) * inv;
  return r;
}

AffineTransform AffineTransform::translation(float x, float y) {
  AffineTransform r;
  r.tx = x;
  r.ty = y;
  return r;
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
  AffineTransform r;
  r.a = sx;
  r.d = sy;
  return r;
}

}  // namespace eng
