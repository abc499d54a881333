/*
 * Steers a shot by age through braking, a rest and a widening spiral. After the rest the heading
 * is read back from the velocity on each step, turned a little and rebuilt at the growing
 * spiralSpeed.
 */
#include "stage/actors/BulletB10A.h"

#include <cmath>

#include "engine/core/Ref.h"

namespace {
constexpr int BRAKE_LAST_AGE = 39;
constexpr int REST_AGE = 40;
constexpr int SPIRAL_AGE = 60;
constexpr float QUARTER_TURN = static_cast<float>(M_PI / 2.0);
constexpr float TURN_STEP = static_cast<float>(M_PI / 128.0);
}  // namespace

BulletB10A* BulletB10A::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                               float speed, int power, StageScene* scene) {
  return eng::createAutoreleased<BulletB10A>(sprite, position, vx, vy, speed, power, scene);
}

bool BulletB10A::init(eng::Sprite* picture, eng::Vec2 position, float speedX, float speedY,
                      float speed, int damage, StageScene* stage) {
  if (!Bullet::init(picture, position, speedX, speedY, 1.0f, damage, stage)) return false;
  spiralSpeed = speed;
  // Must follow Bullet::init, which fills pos, vx and vy. The heading is kept because the rest
  // later zeroes the velocity.
  startHeading = getRad(pos.x + vx, pos.y + vy, pos.x, pos.y);
  return true;
}

bool BulletB10A::exe() {
  pos.x += vx;
  pos.y += vy;
  if (age <= BRAKE_LAST_AGE) {
    vx *= 0.98;
    vy *= 0.98;
  }
  if (age == REST_AGE) {
    vx = 0.0f;
    vy = 0.0f;
  }
  if (age == SPIRAL_AGE) {
    // Sets off at a right angle to the launch direction, which starts the shot circling instead of
    // flying further out.
    vx = std::cos(startHeading + QUARTER_TURN) * spiralSpeed;
    vy = std::sin(startHeading + QUARTER_TURN) * spiralSpeed;
  }
  if (age > SPIRAL_AGE) {
    const float h = getRad(pos.x + vx, pos.y + vy, pos.x, pos.y);
    vx = std::cos(h + TURN_STEP) * spiralSpeed;
    vy = std::sin(h + TURN_STEP) * spiralSpeed;
    // A full turn takes 256 steps, in which the speed grows about 12.8 times, so the path keeps
    // widening.
    spiralSpeed *= 1.01;
  }
  placeNode();
  ++age;
  if (age > MAX_AGE) return true;
  return checkCollision();
}
