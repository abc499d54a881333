#include "stage/actors/Boss03.h"

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "foundation/PlayData.h"

// Stand-in: the boss's pictures, frame size and HP; its timeline is still to come.

Boss03* Boss03::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Boss03>(position, scene);
}

bool Boss03::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "boss703.png", "d_boss703.png");
  frameWidth = 32;
  frameHeight = 32;
  const eng::Rect frame0{eng::Vec2{0.0f, 0.0f}, eng::Size{static_cast<float>(frameWidth),
                                                          static_cast<float>(frameHeight)}};
  sprite->setTextureRect(frame0);
  damageSprite->setTextureRect(frame0);
  setContentSize(eng::Size{frameWidth * 4.0f, frameHeight * 4.0f});
  hp = 2500;
  PlayData::getInstance()->setBossHP(hp);
  return true;
}

void Boss03::move() {}
