/*
 * Flies a shot straight until its burst age, then replaces it with a ring of plain bullets. A shot
 * that leaves the window or hits before that age releases no ring.
 */
#include "stage/actors/BulletB12A.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "stage/StageScene.h"

namespace {
constexpr const char* RING_PICTURE = "e01.png";
constexpr float RING_SPEED = 2.0f;
constexpr float RING_MULTIPLIER = 0.97f;
constexpr float EIGHTH_TURN = static_cast<float>(M_PI / 8.0);
}  // namespace

BulletB12A* BulletB12A::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                               int burstAge, int power, StageScene* scene) {
  return eng::createAutoreleased<BulletB12A>(sprite, position, vx, vy, burstAge, power, scene);
}

bool BulletB12A::init(eng::Sprite* picture, eng::Vec2 position, float speedX, float speedY,
                      int burst, int damage, StageScene* stage) {
  if (!Bullet::init(picture, position, speedX, speedY, 1.0f, damage, stage)) return false;
  burstAge = burst;
  return true;
}

bool BulletB12A::exe() {
  pos.x += vx;
  pos.y += vy;
  if (age != burstAge) {
    placeNode();
    ++age;
    return checkRemove();
  }
  // The ring starts from pos, already moved on this step; the shot itself is removed without
  // placing its node or testing a hit.
  burst();
  return true;
}

void BulletB12A::burst() {
  // Without a scene the shot simply ends with no ring.
  if (scene == nullptr) return;
  const float a = getRad();
  // The ninth bullet runs on the first one's path: the ring is eight wide, nine strong.
  for (int k = 0; k < RING_SIZE; ++k) {
    // Each k adds an eighth of a full turn, so k = 8 comes back to the heading of k = 0 and two
    // bullets fly at the main character. The ring's multiplier slows them from 2 to about 0.59.
    const float heading = a + 2.0f * static_cast<float>(k) * EIGHTH_TURN;
    Bullet* bullet =
        Bullet::create(eng::Sprite::create(RING_PICTURE), pos, std::cos(heading) * RING_SPEED,
                       std::sin(heading) * RING_SPEED, RING_MULTIPLIER, power, scene);
    if (bullet != nullptr) scene->addEnemyBullet(bullet);
  }
}
