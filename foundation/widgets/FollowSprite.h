#pragma once

#include "engine/core/WeakRef.h"
#include "engine/scene/Sprite.h"

// A sprite that trails a target frame by frame: it closes a fixed fraction of the gap to the
// target's position and scale each frame and copies the target's opacity times a ratio, so
// stacked followers draw after-images. Targets are held weakly; a follow whose target is gone
// removes the follower from its parent at its next step.
class FollowSprite : public eng::Sprite {
 public:
  static FollowSprite* create();

  void setScaleFollowUpTarget(eng::Node* target, float rate);
  void setOpacityFollowUpTarget(eng::Node* target, float ratio);
  void setPositionFollowUpTarget(eng::Node* target, float rate);
  // Position and scale with the rate, opacity with the ratio, all on one target.
  void setFollowTarget(eng::Node* target, float rate, float ratio);

  // One step each; the frame time is ignored.
  void updatePosition(float dt);
  void updateScale(float dt);
  void updateOpacity(float dt);

  bool isPositionReached() const { return positionReached; }
  bool isScaleReached() const { return scaleReached; }

 private:
  static uint8_t followedOpacity(eng::Node* target, float ratio);
  void stopFollowing();

  eng::WeakRef<eng::Node> positionTarget;
  float positionRate = 1;
  bool positionReached = false;
  eng::WeakRef<eng::Node> scaleTarget;
  float scaleRate = 1;
  bool scaleReached = false;
  eng::WeakRef<eng::Node> opacityTarget;
  float opacityRatio = 1;
  bool opacityReached = false;
};
