#include "stage/actors/Boss00.h"

#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "foundation/PlayData.h"

// Stand-in: the boss's pictures, frame size and HP; its timeline is still to come.

Boss00* Boss00::create(eng::Vec2 position, StageScene* scene) {
  return eng::createAutoreleased<Boss00>(position, scene);
}

bool Boss00::init(eng::Vec2 position, StageScene* scene) {
  if (!Enemy::init()) return false;
  setUpBody(position, scene, "boss700.png", "d_boss700.png");
  frameWidth = 40;
  frameHeight = 40;
  const eng::Rect frame0{eng::Vec2{0.0f, 0.0f}, eng::Size{static_cast<float>(frameWidth),
                                                          static_cast<float>(frameHeight)}};
  sprite->setTextureRect(frame0);
  damageSprite->setTextureRect(frame0);
  setContentSize(eng::Size{frameWidth * 4.0f, frameHeight * 4.0f});
  hp = 2000;
  PlayData::getInstance()->setBossHP(hp);
  return true;
}

void Boss00::move() {}
