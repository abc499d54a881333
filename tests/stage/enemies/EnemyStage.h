#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "foundation/Util.h"
#include "stage/StageFixture.h"

class Enemy;

// A real stage opened on a chosen difficulty for driving enemies, bosses and items by hand:
// actors are handed to the stage's lists (which keep them alive) and stepped directly, so the
// stage's own loop and layout stay out of the way. Random draws can be scripted.
class EnemyStage : public StageFixture {
 protected:
  void TearDown() override;

  StageScene* open(Util::DIFFICULT difficulty);
  // Draws come from `values` in order, then repeat the last one.
  void scriptDraws(std::vector<uint32_t> values);
  int drawsTaken() const { return draws; }

  // Bullets the enemies fired so far (not yet joined to the stage's list).
  size_t pending() const { return stage->getPendingEnemyBullets().size(); }
  // Steps `enemy` `frames` times, held at `at` before each step so it stays above the bullet line,
  // and notes how many bullets each frame produced: frame -> count.
  std::map<int, size_t> firing(Enemy* enemy, int frames, eng::Vec2 at);
  // Velocity directions of the pending bullets from index `from` on.
  std::vector<float> pendingDirections(size_t from = 0) const;

  eng::Vec2 playerAt(eng::Vec2 at);

 private:
  std::vector<uint32_t> scripted;
  size_t next = 0;
  int draws = 0;
};
