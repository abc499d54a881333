#pragma once

#include "stage/actors/PlayerBullet.h"

// The support character's base: hidden until the heart gauge calls it in, then it flies an arc
// from its start corner, fires its own equipment, runs its skill once at its station and leaves.
// It is never steered and never hurt. The stage holds it by a raw pointer in its game layer.
class SupPlayer : public PlayerBullet {
 public:
  enum PHASE { HIDDEN = 0, ARRIVING = 1, STATIONED = 2 };

  static constexpr float START_VELOCITY_X = -8.4f;
  static constexpr float START_VELOCITY_Y = 16.8f;
  static constexpr double FALL_PER_TICK = 0.462;
  static constexpr int STATION_FIRST_TICK = 40;
  static constexpr int STATION_LAST_TICK = 240;

  bool addDamage(int damage) override;
  void exeAction() override;
  void updatePosition(eng::Vec2 delta) override;
  // The heart button: calls the support in when it is hidden and the heart gauge is full.
  void skillRequest() override;
  // The shots and skill of one tick.
  virtual void attack() = 0;

  // Starts a call-in from the start corner.
  void initRequest();
  int getPhase() const { return phase; }
  eng::Vec2 getStartPosition() const { return startPosition; }

 protected:
  bool setUpSupport(eng::Vec2 pos, StageScene* stage, const char* strip, int cellSize);
  // The support's own equipment for `character`'s values, at the support's own slot levels.
  void attackAs(int character, bool showCells = false);

  int phase = HIDDEN;
  eng::Vec2 startPosition{0.0f, 0.0f};
  float velocityX = 0.0f;
  float velocityY = 0.0f;

 private:
  // Read once at set-up, since neither changes during a stage: the store is not read each tick.
  Util::PLAYER support = Util::PLAYER_NAR;
  std::vector<int> slotLevels;  // the level of each equipped slot, as the store gives it
};
