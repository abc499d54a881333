/*
 * Builds a throwaway sprite from the frame of the given one, places it among the same siblings and
 * lets its own actions end its life, so the caller has nothing to keep or remove.
 */
#include "foundation/widgets/ScaleEffect.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"

void ScaleEffect::setScaleEffect(float duration, eng::Sprite* sprite, eng::Vec2 anchor,
                                 float factor) {
  if (sprite == nullptr || sprite->getParent() == nullptr) {
    eng::logf("ScaleEffect", "a pop needs a sprite with a parent");
    return;
  }
  eng::Sprite* copy = eng::Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
  if (copy == nullptr) return;
  copy->setAnchorPoint(anchor);
  // Anchors differ: shift by the difference so that a sprite of scale 1 is covered exactly.
  eng::Vec2 d = copy->getAnchorPoint() - sprite->getAnchorPoint();
  // Going from anchor (0, 0) to (0.5, 0.5) on a 40 x 20 frame moves the copy by (20, 10).
  eng::Vec2 offset(d.x * copy->getContentSize().width, d.y * copy->getContentSize().height);
  copy->setPosition(sprite->getPosition() + offset);
  sprite->getParent()->addChild(copy, sprite->getLocalZOrder() + 1);

  auto* grow =
      eng::EaseOut::create(eng::ScaleTo::create(duration, sprite->getScale() * factor), EASE_RATE);
  auto* fade = eng::EaseOut::create(eng::FadeOut::create(duration), EASE_RATE);
  // The removal waits for the spawn, which ends once both the growth and the fade have ended.
  copy->runAction(eng::Sequence::create(
      eng::Spawn::create(grow, fade), eng::CallFunc::create([copy] { copy->removeFromParent(); })));
}
