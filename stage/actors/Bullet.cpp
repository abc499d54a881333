#include "stage/actors/Bullet.h"

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "foundation/GameData.h"

// Stand-in until the bullet family is built: a bullet flies straight and is removed when it has
// left the play window or grown too old; it hits nothing yet.

namespace {
constexpr int kMaxAge = 1200;
}

Bullet* Bullet::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                       float multiplier, int power, StageScene* scene) {
  return eng::createAutoreleased<Bullet>(sprite, position, vx, vy, multiplier, power, scene);
}

Bullet* Bullet::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, float ax,
                       float ay, int power, StageScene* scene) {
  return eng::createAutoreleased<Bullet>(sprite, position, vx, vy, ax, ay, power, scene);
}

bool Bullet::init(eng::Sprite* picture, eng::Vec2 start, float vx, float vy, float mult, int pw,
                  StageScene* stage) {
  if (!eng::Node::init() || !picture) return false;
  sprite = picture;
  sprite->setScale(4.0f);
  setPosition(start);
  addChild(sprite);
  position = start;
  velocityX = vx;
  velocityY = vy;
  multiplier = mult;
  power = pw;
  scene = stage;
  bulletType = ENEMY_SHOT;
  hittable = true;
  const eng::Size s = sprite->getContentSize();
  setContentSize(eng::Size{s.width * 4.0f, s.height * 4.0f});
  return true;
}

bool Bullet::init(eng::Sprite* picture, eng::Vec2 start, float vx, float vy, float ax, float ay,
                  int pw, StageScene* stage) {
  if (!init(picture, start, vx, vy, 1.0f, pw, stage)) return false;
  accelerationX = ax;
  accelerationY = ay;
  setContentSize(sprite->getContentSize());
  return true;
}

bool Bullet::exe() {
  position.x += velocityX;
  position.y += velocityY;
  velocityX += accelerationX;
  velocityY += accelerationY;
  setPosition(position);
  age++;
  if (age > kMaxAge) return true;
  return !getHitRect().intersectsRect(GameData::getInstance()->getWindowSize());
}

bool Bullet::addDamage(int power) {
  return true;
}
