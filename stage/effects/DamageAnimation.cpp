/*
 * Fades one sprite from invisible to opaque and back within 0.2 s. start sets a flag that the
 * sequence's last step clears, so calls made in between do nothing and the flag depends on the
 * sequence running to its end.
 */
#include "stage/effects/DamageAnimation.h"

#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "foundation/ViewPoint.h"

DamageAnimation* DamageAnimation::create() {
  return eng::createAutoreleased<DamageAnimation>();
}

bool DamageAnimation::init() {
  if (!eng::Node::init()) return false;
  sprite = eng::Sprite::create("game_damage_effect.png");
  sprite->setPosition(ViewPoint::center(0, 0));
  addChild(sprite);
  sprite->setOpacity(0);
  running = false;
  return true;
}

void DamageAnimation::start() {
  if (running) return;
  running = true;
  sprite->runAction(eng::Sequence::create(eng::FadeIn::create(0.1f), eng::FadeOut::create(0.1f),
                                          eng::CallFunc::create([this] { running = false; })));
}
