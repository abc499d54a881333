/*
 * Moves a sprite after its targets through up to three independent scheduled updates, for
 * position, scale and opacity. Each setter first snaps the follower to the target, then stores the
 * target weakly and schedules its update. Position and scale close part of the remaining gap per
 * step, while opacity is copied without delay. Any one lost target takes the whole sprite off its
 * parent, even if the others are alive.
 */
#include "foundation/widgets/FollowSprite.h"

#include <algorithm>

FollowSprite* FollowSprite::create() {
  return eng::createAutoreleased<FollowSprite>();
}

uint8_t FollowSprite::followedOpacity(eng::Node* target, float ratio) {
  // Opacity 200 at ratio 0.5 gives 100; at 1.5 it gives 300, which is held at 255.
  float value = target->getOpacity() * ratio;
  // A ratio above 1 would wrap around to a faint picture; it saturates instead.
  return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

void FollowSprite::stopFollowing() {
  // The parent may hold the last reference, so the update methods return straight after calling
  // this and touch no member.
  removeFromParent();
}

void FollowSprite::setScaleFollowUpTarget(eng::Node* target, float rate) {
  if (target != nullptr) setScale(target->getScale());
  // A null target is accepted here, but the first update then finds nothing to follow and removes
  // the sprite.
  scaleTarget.reset(target);
  // The rate divides the gap, so it is kept at 1 or more: 1 catches up in a single step, a smaller
  // value would overshoot and zero would divide by zero.
  scaleRate = std::max(rate, 1.0f);
  scaleReached = false;
  schedule([this](float dt) { updateScale(dt); }, "updateScale");
}

void FollowSprite::setOpacityFollowUpTarget(eng::Node* target, float ratio) {
  if (target != nullptr) setOpacity(followedOpacity(target, ratio));
  opacityTarget.reset(target);
  opacityRatio = ratio;
  opacityReached = false;
  schedule([this](float dt) { updateOpacity(dt); }, "updateOpacity");
}

void FollowSprite::setPositionFollowUpTarget(eng::Node* target, float rate) {
  if (target != nullptr) setPosition(target->getPosition());
  positionTarget.reset(target);
  positionRate = std::max(rate, 1.0f);
  positionReached = false;
  schedule([this](float dt) { updatePosition(dt); }, "updatePosition");
}

void FollowSprite::setFollowTarget(eng::Node* target, float rate, float ratio) {
  setPositionFollowUpTarget(target, rate);
  setScaleFollowUpTarget(target, rate);
  setOpacityFollowUpTarget(target, ratio);
}

void FollowSprite::updatePosition(float) {
  eng::Node* target = positionTarget.get();
  if (target == nullptr) {
    stopFollowing();
    return;
  }
  // Both positions are used as stored, without conversion, so follower and target should share a
  // parent's coordinate space.
  eng::Vec2 gap = target->getPosition() - getPosition();
  // The steps shrink with the gap: at rate 4, a gap of 100 moves 25, then 18.75 of the remaining
  // 75. The motion depends on the number of frames, not on elapsed time.
  eng::Vec2 step = gap / positionRate;
  positionReached = step == eng::Vec2::ZERO;
  // Once the step counts as zero, dividing makes no more progress, so the rest of the gap is taken
  // whole. The flag is worked out anew each step and drops again when the target moves away.
  if (positionReached) step = gap;
  setPosition(getPosition() + step);
}

void FollowSprite::updateScale(float) {
  eng::Node* target = scaleTarget.get();
  if (target == nullptr) {
    stopFollowing();
    return;
  }
  float gap = target->getScale() - getScale();
  float step = gap / scaleRate;
  scaleReached = step == 0.0f;
  if (scaleReached) step = gap;
  setScale(getScale() + step);
}

void FollowSprite::updateOpacity(float) {
  eng::Node* target = opacityTarget.get();
  if (target == nullptr) {
    stopFollowing();
    return;
  }
  // Recomputed from the target each time rather than from the follower's own opacity, so the ratio
  // does not compound over frames.
  setOpacity(followedOpacity(target, opacityRatio));
}
