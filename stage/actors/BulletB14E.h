#pragma once

#include "stage/actors/Bullet.h"

// A shot that weaves along a sine path across its line of flight; pairs fired with phases 0
// and pi weave in mirror image. Fields and ownership as for Bullet.
class BulletB14E : public Bullet {
 public:
  static BulletB14E* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                            float phase, float step, float amplitude, int power, StageScene* scene);
  // The phase step fixed at pi/16.
  static BulletB14E* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                            float phase, float amplitude, int power, StageScene* scene);
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, float phase, float step,
            float amplitude, int power, StageScene* scene);

  bool exe() override;

 private:
  float amplitude = 0.0f;
  float phase = 0.0f;
  float heading = 0.0f;
  float phaseStep = 0.0f;
};
