/*
 * Flies a shot along a fixed velocity while swaying it from side to side. vx and vy keep the
 * straight flight, and the sway is added to pos alone, so getVelocity does not include it.
 */
#include "stage/actors/BulletB14E.h"

#include <cmath>

#include "engine/core/Ref.h"

namespace {
constexpr float DEFAULT_STEP = static_cast<float>(M_PI / 16.0);
}  // namespace

BulletB14E* BulletB14E::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                               float phase, float step, float amplitude, int power,
                               StageScene* scene) {
  return eng::createAutoreleased<BulletB14E>(sprite, position, vx, vy, phase, step, amplitude,
                                             power, scene);
}

BulletB14E* BulletB14E::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                               float phase, float amplitude, int power, StageScene* scene) {
  return eng::createAutoreleased<BulletB14E>(sprite, position, vx, vy, phase, DEFAULT_STEP,
                                             amplitude, power, scene);
}

bool BulletB14E::init(eng::Sprite* picture, eng::Vec2 position, float speedX, float speedY,
                      float startPhase, float step, float width, int damage, StageScene* stage) {
  if (!Bullet::init(picture, position, speedX, speedY, 1.0f, damage, stage)) return false;
  amplitude = width;
  phase = startPhase;
  // Points from the velocity back to the origin, opposite to the flight; a velocity of (3, 0)
  // gives half a turn.
  heading = getRad(0.0f, 0.0f, vx, vy);
  phaseStep = step;
  return true;
}

bool BulletB14E::exe() {
  // The side offset changes on every second step only.
  const int k = age / 2;
  // amplitude is the peak sideways move per step, not the width of the sway. With the default step
  // a full wave takes 64 steps, and from phase 0 it swings about 20 amplitudes out and back.
  const float s = amplitude * std::sin(phase + phaseStep * static_cast<float>(k));
  // Adds s at right angles to the flight: for velocity (3, 0) the move is (3, s).
  pos.x += vx + std::sin(heading) * s;
  pos.y += vy - std::cos(heading) * s;
  placeNode();
  ++age;
  return checkRemove();
}
