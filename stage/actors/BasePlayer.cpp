/*
 * Gives the characters their clock, their pictures and their two hit boxes. Each call of exe
 * advances the clock, and every second one reaches exeAction. setUpBody has to come before
 * anything that uses the scene or the body, and setUpHitMarker after it, so that the marker lies
 * over the body. The position is held both in the node and in a field; setUpBody starts them
 * equal, and the hit boxes read the node.
 */
#include "stage/actors/BasePlayer.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "foundation/BgmPlayer.h"
#include "foundation/GameData.h"

bool BasePlayer::exe() {
  frameCount++;
  // Frames 1 to 4 give ticks 0, 1, 1 and 2, with actions on frames 2 and 4, so each action sees a
  // new tick.
  tick = frameCount / 2;
  if (frameCount % 2 == 0) exeAction();
  return false;
}

bool BasePlayer::getTouching() const {
  return touching;
}

void BasePlayer::setTouching(bool on) {
  touching = on;
}

eng::Rect BasePlayer::getHitRect() const {
  const eng::Vec2 p = getPosition();
  if (!hitMarker) return eng::Rect{p, eng::Size{0.0f, 0.0f}};
  // The marker is a child, so its box is relative to this node and needs the node's position
  // added.
  eng::Rect box = hitMarker->getBoundingBox();
  box.origin.x += p.x;
  box.origin.y += p.y;
  return box;
}

eng::Rect BasePlayer::getDropItemHitRect() const {
  eng::Rect box = getBoundingBox();
  box.origin.x -= box.size.width / 2.0f;
  box.origin.y -= box.size.height / 2.0f;
  return box;
}

void BasePlayer::damageEffect() {
  BgmPlayer::getInstance().playSe("hit.mp3", false);
  eng::Sprite* body = bodySprite;
  runAction(eng::Sequence::create(eng::CallFunc::create([body] {
                                    body->setColor(eng::Color3B{255, 0, 0});
                                  }),
                                  eng::DelayTime::create(0.1f), eng::CallFunc::create([body] {
                                    body->setColor(eng::Color3B{255, 255, 255});
                                  })));
}

void BasePlayer::changeSprite(int cell) {
  if (!bodySprite) return;
  // Cells are square and lie in one row, so the height also serves as the cell width: with height
  // 24, cell 2 starts at x = 48.
  const int s = static_cast<int>(bodySprite->getContentSize().height);
  bodySprite->setTextureRect(eng::Rect{eng::Vec2{static_cast<float>(cell * s), 0.0f},
                                       eng::Size{static_cast<float>(s), static_cast<float>(s)}});
}

void BasePlayer::setUpBody(const char* strip, int cellSize, eng::Vec2 pos, StageScene* stage) {
  scene = stage;
  position = pos;
  bodySprite = eng::Sprite::create(strip);
  bodySprite->setScale(4.0f);
  const float cell = static_cast<float>(cellSize);
  bodySprite->setTextureRect(eng::Rect{eng::Vec2{0.0f, 0.0f}, eng::Size{cell, cell}});
  addChild(bodySprite);
  setPosition(position);
  // The sprite's content size ignores its scale, hence the factor 4 again. The drop item box is
  // built from this size.
  const eng::Size body = bodySprite->getContentSize();
  setContentSize(eng::Size{body.width * 4.0f, body.height * 4.0f});
}

void BasePlayer::setUpHitMarker() {
  hitMarker = eng::Sprite::create();
  hitMarker->setColor(eng::Color3B{255, 255, 255});
  hitMarker->setTextureRect(eng::Rect{eng::Vec2{0.0f, 0.0f}, eng::Size{15.0f, 15.0f}});
  addChild(hitMarker);
  // The marker is made transparent, not left out, because getHitRect measures it.
  if (!GameData::getInstance()->getCollisionVisible()) hitMarker->setOpacity(0);
}
