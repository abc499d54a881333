#include "stage/actors/DropItem.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "foundation/GameData.h"
#include "stage/StageScene.h"
#include "stage/actors/BasePlayer.h"

namespace {

// One burst component: 0 to 4 points a frame, its sign from a second draw.
float burstComponent() {
  eng::Random* random = eng::Random::getInstance();
  float value = static_cast<float>(random->next32() % 5u);
  const uint32_t sign = random->next32();
  if (sign % 2u == 0u) value = -value;
  return value;
}

}  // namespace

bool DropItem::exe() {
  return exeAction();
}

bool DropItem::addDamage(int) {
  return true;
}

bool DropItem::setUp(eng::Sprite* picture, eng::Vec2 position, StageScene* stage) {
  if (!eng::Node::init() || !picture) return false;
  sprite = picture;
  pos = position;
  scene = stage;
  addChild(sprite);
  setPosition(position);
  // Unscaled: the stage draws the whole item at scale 4.
  setContentSize(sprite->getContentSize());
  vx = burstComponent();
  vy = burstComponent();
  tick = 0;
  // Items burst upwards may rise above the window; they stay until they fall out at the bottom.
  const eng::Rect window = GameData::getInstance()->getWindowSize();
  area = eng::Rect{window.origin, eng::Size{window.size.width, 2.0f * window.size.height}};
  return true;
}

bool DropItem::step() {
  tick += 1;
  if (tick <= BURST_FRAMES) {
    pos.x += vx;
    pos.y += vy;
    vx = static_cast<float>(vx * 0.98);
    vy = static_cast<float>(vy * 0.98);
  } else {
    pos.y -= static_cast<float>(std::max(2.0, (120 - tick) / 10.0));
  }
  setPosition(pos);
  if (checkVisible()) return true;
  return checkCollision();
}

bool DropItem::checkVisible() const {
  return !getHitRect().intersectsRect(area);
}

bool DropItem::checkCollision() {
  BasePlayer* player = scene->getPlayer();
  if (!player || !getHitRect().intersectsRect(player->getDropItemHitRect())) return false;
  Collect();
  return true;
}
