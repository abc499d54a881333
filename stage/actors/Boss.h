#pragma once

#include "stage/actors/Enemy.h"

// Base of the four bosses: sinks in while the map scrolls, becomes active once the stage has
// stopped for it, takes damage only while active, and is never removed by itself; its defeat
// ends the stage. The kinds add their timeline in move().
class Boss : public Enemy {
 public:
  bool addDamage(int damage) override;
  bool exeAction() override;
  virtual void move() = 0;

  bool getActive() const { return isActive; }

 protected:
  float vx = 0.0f;
  float vy = 0.0f;
  int tick = 0;
  bool isActive = false;
  int power = 0;
  int frameHeight = 0;
  int frameWidth = 0;
};
