#pragma once

#include "stage/actors/Boss.h"

// Boss 02 ("boss-2"): drifts in random directions (throwing crosses on hell and god), then stands
// for its "ドラゴンカシューネ" (rapid aimed triples) and its "ドラゴンブレス" (slower fans of
// three and four), with crosses at the start and end of each. Cycle of 600 ticks.
class Boss02 : public Boss {
 public:
  static constexpr int CYCLE = 600;

  static Boss02* create(eng::Vec2 position, StageScene* scene);
  using Enemy::init;
  bool init(eng::Vec2 position, StageScene* scene);

  void move() override;
  // Standing, or drifting from v = 0 on; crosses on hell and god.
  void move1(int v);
  void move2(int v);
  // The two captioned patterns, from v = 0.
  void pattern1(int v);
  void pattern2(int v);
  // An aimed triple every third a.
  using Enemy::attack;
  void attack(int a);
  // Aimed fans of three and four by turns, every f-th a.
  void attack2(int a, int f);
  // An aimed cross of four every tenth a.
  void attack3(int a);

 private:
  // The crosses and frames at the start and end of a captioned pattern; true in between.
  bool patternEdges(int v, const char* caption);
};
