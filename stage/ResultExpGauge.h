#pragma once
// The counting of the result screen's experience gauge, one step per frame: from the
// experience and level before the run up to the stored values after it, with a level counted
// each time a threshold is passed. Plain state; the result screen shows what it reports.

#include <functional>

class ResultExpGauge {
 public:
  // Experience at which a level begins; 0 for a level that does not exist.
  using Threshold = std::function<int(int level)>;

  struct Step {
    bool levelUp = false;            // a level was counted on this step
    bool finalLevelReached = false;  // ... and it is the level after the run
  };

  ResultExpGauge(int startExp, int startLevel, int finalExp, int finalLevel, Threshold threshold);

  Step step();
  bool isDone() const { return done; }
  int getShownExp() const { return shownExp; }
  int getShownLevel() const { return shownLevel; }
  // Fill of the bar: share of the way from the shown level's threshold to the next one.
  float getPercent() const { return percent; }

  // (exp - lo) / (hi - lo) * 100 in single precision; 0 when the two bounds coincide.
  static float getPercentForNextLvExp(int exp, int lo, int hi);

 private:
  Threshold threshold;
  int shownExp;
  int shownLevel;
  int finalExp;
  int finalLevel;
  float percent = 0.0f;
  bool done = false;
};
