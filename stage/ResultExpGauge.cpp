#include "stage/ResultExpGauge.h"

#include <utility>

ResultExpGauge::ResultExpGauge(int startExp, int startLevel, int finalExp, int finalLevel,
                               Threshold thresholdOf)
    : threshold(std::move(thresholdOf)),
      shownExp(startExp),
      shownLevel(startLevel),
      finalExp(finalExp),
      finalLevel(finalLevel) {
  percent = getPercentForNextLvExp(shownExp, threshold(shownLevel), threshold(shownLevel + 1));
}

ResultExpGauge::Step ResultExpGauge::step() {
  Step result;
  if (done) return result;
  const int lo = threshold(shownLevel);
  const int hi = threshold(shownLevel + 1);

  shownExp = shownExp + 1;
  shownExp =
      static_cast<int>(static_cast<float>(shownExp) + static_cast<float>(finalExp - lo) * 0.01f);
  // Clamp before the level test, so a count that overshoots the final value can never pass
  // a threshold the run did not reach.
  const bool reachedFinal = shownExp >= finalExp;
  if (reachedFinal) shownExp = finalExp;

  if (hi > 0 && shownExp >= hi) {
    ++shownLevel;
    result.levelUp = true;
    result.finalLevelReached = shownLevel == finalLevel;
  }
  // At most one level a frame: stop only once no further threshold is pending.
  const int next = threshold(shownLevel + 1);
  done = reachedFinal && !(next > 0 && shownExp >= next);

  float p = getPercentForNextLvExp(shownExp, lo, hi);
  if (p == 100.0f) p = 0.0f;
  percent = p;
  return result;
}

float ResultExpGauge::getPercentForNextLvExp(int exp, int lo, int hi) {
  if (hi == lo) return 0.0f;
  return static_cast<float>(exp - lo) / static_cast<float>(hi - lo) * 100.0f;
}
