#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

// Root of every actor on the stage: characters, enemies, bosses, bullets and items.
// The stage drives its actors through exe() and hurts them through addDamage(); the actor
// itself owns nothing here. Actors are retained by the stage's lists and by their parent node.
class StageObject : public eng::Node {
 public:
  // Steps the actor by one frame; true when the stage is to remove it.
  virtual bool exe() = 0;
  // Applies a hit of the given power; true when the hit counts.
  virtual bool addDamage(int power) = 0;

  // Direction, in radians from +x with y up, from (x2, y2) towards (x1, y1); 0 for equal points.
  float getRad(float x1, float y1, float x2, float y2) const;
  // Box of half the content size centred on the node position.
  eng::Rect getHitRect() const;
};
