#pragma once

#include "stage/actors/PlayerBullet.h"

// The support character's base: hidden until the heart gauge calls it in, then it flies an arc
// from its start corner, fires its own equipment, runs its skill once at its station and leaves.
// It is never steered and never hurt. The stage holds it by a raw pointer in its game layer.
class SupPlayer : public PlayerBullet {
 public:
  bool addDamage(int damage) override;
  void exeAction() override;
  void updatePosition(eng::Vec2 delta) override;
  void skillRequest() override;
  virtual void attack() = 0;

  void initRequest();
  int getPhase() const { return phase; }

 protected:
  bool setUpSupport(eng::Vec2 pos, StageScene* stage, const char* strip, int cellSize);

  int phase = 0;
  eng::Vec2 startPosition{0.0f, 0.0f};
  float velocityX = 0.0f;
  float velocityY = 0.0f;
};
