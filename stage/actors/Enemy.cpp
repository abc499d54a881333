#include "stage/actors/Enemy.h"

#include "engine/Sprite.h"
#include "foundation/GameData.h"

// Stand-in until the enemy family is built: an enemy sinks a point a frame, takes hits, freezes,
// and is removed when it dies or has left the play window. It drops and scores nothing yet.

bool Enemy::init() {
  return true;
}

bool Enemy::exe() {
  if (isFreeze) {
    freezeCount--;
    if (freezeCount < 0) {
      isFreeze = false;
      removeChildByTag(1);
    }
    return hp == 0;
  }
  frame++;
  pos.y -= 1.0f;
  halfFrame = frame / 2;
  if (hp == 0) return true;
  return exeAction();
}

bool Enemy::addDamage(int damage) {
  hp -= damage;
  if (hp < 0) hp = 0;
  return true;
}

void Enemy::freeze(int frames) {
  isFreeze = true;
  freezeCount = frames;
  if (!getChildByTag(1)) {
    eng::Sprite* ice = eng::Sprite::create("7508.png");
    ice->setScale(4.0f);
    addChild(ice, 1, 1);
  }
}

bool Enemy::checkVisible() const {
  return !getHitRect().intersectsRect(GameData::getInstance()->getWindowSize());
}

eng::Rect Enemy::getHitRect() const {
  const eng::Vec2 p = getPosition();
  const eng::Size s = getContentSize();
  return eng::Rect{eng::Vec2{p.x - s.width / 2.0f, p.y - s.height / 2.0f}, s};
}

void Enemy::setUpBody(eng::Vec2 position, StageScene* stage, const char* body, const char* flash) {
  pos = position;
  scene = stage;
  sprite = eng::Sprite::create(body);
  damageSprite = eng::Sprite::create(flash);
  damageSprite->setOpacity(0);
  setPosition(position);
  sprite->setScale(4.0f);
  damageSprite->setScale(4.0f);
  addChild(sprite);
  addChild(damageSprite);
  const eng::Size s = sprite->getContentSize();
  setContentSize(eng::Size{s.width * 4.0f, s.height * 4.0f});
}
