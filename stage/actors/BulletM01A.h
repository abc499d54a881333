#pragma once

#include "stage/actors/Bullet.h"

// A piercing player shot: it damages up to its number of hits (one enemy per step) before it
// is used up, and takes an extra quarter step after each accepted hit.
class BulletM01A : public Bullet {
 public:
  static constexpr int MAX_AGE = 600;

  static BulletM01A* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy,
                            float multiplier, int hits, int power, StageScene* scene);
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, float multiplier, int hits,
            int power, StageScene* scene);

  bool exe() override;
  // Counts one accepted hit; true when it was the last.
  bool hit();
  int getHitsLeft() const { return hitsLeft; }

 private:
  int hitsLeft = 0;
  int afterHit = 0;
};
