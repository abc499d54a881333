#pragma once

#include "engine/core/Geometry.h"
#include "stage/actors/StageObject.h"

namespace eng {
class Sprite;
}
class StageScene;

// Base of the heart and skill items an enemy scatters when it dies: bursts out in a random
// direction, slows, falls, is collected by the main character's drawn square and removed when
// collected or out of its area. Its picture is its child; the stage is an unowned pointer.
class DropItem : public StageObject {
 public:
  // Frames of the burst; the fall starts on the next.
  static constexpr int BURST_FRAMES = 19;

  bool exe() override;
  // Items are never hit.
  bool addDamage(int power) override;
  virtual bool exeAction() = 0;
  // What collecting the item adds to the stage.
  virtual void Collect() = 0;

  // True once the half box no longer meets the area.
  bool checkVisible() const;
  // Collects the item when it meets the main character's pick-up box.
  bool checkCollision();

  eng::Vec2 getPos() const { return pos; }
  eng::Vec2 getVelocity() const { return eng::Vec2{vx, vy}; }
  int getTick() const { return tick; }
  const eng::Rect& getArea() const { return area; }
  // Places the item without its burst (a situation set up directly, as an editor would).
  void setPos(eng::Vec2 position) { pos = position; }

 protected:
  // Takes the picture and draws the burst: four draws, size and sign of vx, then of vy.
  bool setUp(eng::Sprite* picture, eng::Vec2 position, StageScene* stage);
  // The burst, then the fall; true when the item is to be removed.
  bool step();

  eng::Rect area;
  eng::Vec2 pos{0.0f, 0.0f};
  eng::Sprite* sprite = nullptr;
  StageScene* scene = nullptr;
  float vx = 0.0f;
  float vy = 0.0f;
  int tick = 0;
};
