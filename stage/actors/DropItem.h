#pragma once

#include "engine/Geometry.h"
#include "stage/actors/StageObject.h"

namespace eng {
class Sprite;
}
class StageScene;

// Base of the heart and skill items an enemy scatters when it dies: bursts out, falls, is
// collected by the main character's pick-up box and removed when collected or out of its area.
// Its picture is its child; the stage is an unowned pointer.
class DropItem : public StageObject {
 public:
  bool exe() override;
  bool addDamage(int power) override;
  virtual bool exeAction() = 0;
  // What collecting the item adds to the stage.
  virtual void Collect() = 0;

 protected:
  eng::Rect area;
  eng::Vec2 pos{0.0f, 0.0f};
  eng::Sprite* sprite = nullptr;
  StageScene* scene = nullptr;
  float vx = 0.0f;
  float vy = 0.0f;
  int tick = 0;
};
