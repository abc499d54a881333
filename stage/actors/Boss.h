#pragma once

#include "stage/actors/Enemy.h"

// Base of the four bosses: sinks in while the map scrolls, becomes active once the stage has
// stopped for it and then runs its kind's timeline on every second frame, held inside the play
// window. It takes damage only while active, is never removed by itself, and its defeat ends the
// stage (BOSS_DEFEATED, then after its fade CLEARED). Kinds add their timeline in move().
class Boss : public Enemy {
 public:
  bool addDamage(int damage) override;
  bool exeAction() override;
  // The kind's movement and attacks for one step (every second frame).
  void move() override = 0;

  // One of 0.0, 0.1, ... 1.0, from one draw.
  static float getRandomFloat();
  void moveStop();
  // A velocity of `speed` in one of eleven directions drawn at random.
  void moveRandomStart(float speed);
  // A velocity that would reach (x, y) in `steps` steps.
  void moveStart(float x, float y, float steps);
  // Shows frame `index` of the body strip on both pictures.
  void changeSprite(int index);
  // Pins the centre to the play window's edge when the next step would leave it.
  void positionCheck();
  // HP and bullet power by difficulty; records the full HP for the boss gauge.
  void initializeBoss();

  bool getActive() const { return isActive; }
  int getTick() const { return tick; }
  int getPower() const { return power; }
  eng::Vec2 getVelocity() const { return eng::Vec2{vx, vy}; }

 protected:
  // Common creation: pictures showing frame 0 of a strip of `width` x `height` frames, content
  // size four frames' size, HP from `baseHp`, then the difficulty rules.
  void setUpBoss(eng::Vec2 position, StageScene* stage, const char* body, const char* flash,
                 int width, int height, int baseHp, int points);
  // The start of every step: the point decay, then the sink-in while the stage still scrolls.
  // True while sinking (the step ends there); otherwise activates and sets the tick.
  bool sinkIn(int cycle);

  float vx = 0.0f;
  float vy = 0.0f;
  int tick = 0;
  bool isActive = false;
  int power = 0;
  int frameHeight = 0;
  int frameWidth = 0;
};
