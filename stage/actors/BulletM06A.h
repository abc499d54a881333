#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Sprite.h"
#include "stage/actors/Bullet.h"

// A column of four pictures standing across the play window that follows the main character's
// x for 360 steps and hits the first enemy it touches on every step. It retains its column
// sprites (also its children) and has no picture sprite of the base.
class BulletM06A : public Bullet {
 public:
  static constexpr int LIFE = 360;
  static constexpr int FLICKER = 20;
  static constexpr int PIECES = 4;

  static BulletM06A* create(const std::string& picture, eng::Vec2 position, int power,
                            StageScene* scene);
  bool init(const std::string& picture, eng::Vec2 position, int power, StageScene* scene);

  bool exe() override;

  const eng::RefVector<eng::Sprite>& getColumns() const { return columns; }

 private:
  eng::RefVector<eng::Sprite> columns;
};
