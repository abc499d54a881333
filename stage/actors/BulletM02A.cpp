/*
 * Runs a beam that moves at first, then stands while it goes on widening and striking. init()
 * builds the coloured band and the counters; exe() ends the beam when it leaves the window, spends
 * its last hit or outlives its age limit, whichever comes first.
 */
#include "stage/actors/BulletM02A.h"

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"

BulletM02A* BulletM02A::create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int n,
                               StageScene* scene) {
  return eng::createAutoreleased<BulletM02A>(sprite, position, vx, vy, n, scene);
}

bool BulletM02A::init(eng::Sprite* picture, eng::Vec2 position, float speedX, float speedY, int n,
                      StageScene* stage) {
  if (picture == nullptr) return false;
  eng::Sprite* band = eng::Sprite::create();
  if (band == nullptr) return false;
  const eng::Size size = picture->getContentSize();
  band->setColor(eng::Color3B{255, 10, 31});
  band->setTextureRect(eng::Rect{eng::Vec2{0.0f, 0.0f}, size});
  addChild(band);
  beam = band;
  if (!Bullet::init(picture, position, speedX, speedY, 1.0f, 0, stage)) return false;
  hitsLeft = START_HITS;
  life = 2 * n;
  return true;
}

bool BulletM02A::exe() {
  pos.x += vx;
  pos.y += vy;
  placeNode();
  ++age;
  // The move comes before this test, so the step that brings age to 61 still moves.
  if (age > MOVE_STEPS) {
    vx = 0.0f;
    vy = 0.0f;
  }
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  const eng::Size beamSize = beam->getContentSize();
  // The beam widens, centred on the bullet, until it reaches across the window from anywhere.
  if (beamSize.width / 2 < window.size.width) {
    // The width follows from age, not from the old width: age 10 gives 150. In a window 600 wide
    // it stops growing at 1200, at age 80.
    const eng::Size widened{WIDEN_STEP * static_cast<float>(age), beamSize.height};
    beam->setTextureRect(eng::Rect{eng::Vec2{0.0f, 0.0f}, widened});
    beam->setContentSize(widened);
    // The node's own size grows along, because getHitRect() reads it and not the band's.
    setContentSize(widened);
  }
  if (checkVisible()) return true;
  if (checkCollision() && hit()) return true;
  return age > life;
}

bool BulletM02A::hit() {
  --hitsLeft;
  return hitsLeft == 0;
}

eng::Rect BulletM02A::getHitRect() const {
  const eng::Vec2 p = getPosition();
  const eng::Size s = getContentSize();
  return eng::Rect{eng::Vec2{p.x - s.width / 2, p.y - s.height / 2}, s};
}
