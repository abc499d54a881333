#pragma once

#include <vector>

#include "stage/actors/PlayerBullet.h"

// The main character's base: takes damage, follows the player's drag inside the play window and
// turns the skill button into a skill through the stage's skill gauge. The six concrete
// characters add their strip and the dispatch from their equipped values to the weapon table.
class Player : public PlayerBullet {
 public:
  bool addDamage(int damage) override;
  void updatePosition(eng::Vec2 delta) override;
  void skillRequest() override;
  // Decides a pending request at the end of every tick.
  void skillCheck();

 protected:
  // Set-up shared by the six characters (strip picked by the caller).
  bool setUpPlayer(eng::Vec2 pos, StageScene* stage, const char* strip, int cellSize);
  // The shots of slots 0 and 1 for `character`'s values.
  void attackAs(int character);
  // The skill of slot 2 for `character`'s values, the skill tick and the request check.
  void skillAs(int character, bool showCells);

 private:
  // The stored level of each equipped slot's attack, read once: levels change only between
  // stages, and the read is costly enough to keep off the per-frame path.
  std::vector<int> levels;
};
