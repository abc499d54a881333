#pragma once

#include "stage/actors/Bullet.h"

// The red beam of a skill: it rises for 60 steps, widens by 15 points a step until it spans
// twice the play window's width, and (typed ERASER) erases every enemy bullet it touches until
// its life runs out. The beam sprite is its first child, the given picture its second.
class BulletM02A : public Bullet {
 public:
  static constexpr int START_HITS = 50;
  static constexpr int MOVE_STEPS = 60;
  static constexpr float WIDEN_STEP = 15.0f;

  static BulletM02A* create(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int n,
                            StageScene* scene);
  bool init(eng::Sprite* sprite, eng::Vec2 position, float vx, float vy, int n, StageScene* scene);

  bool exe() override;
  // Counts one accepted hit; true when it was the last.
  bool hit();
  // A box of the full content size; collision itself uses the half-size box.
  eng::Rect getHitRect() const;

  eng::Sprite* getBeam() const { return beam; }
  int getLife() const { return life; }

 private:
  int hitsLeft = 0;
  eng::Sprite* beam = nullptr;
  int life = 0;
};
