#include "stage/ResultExpGauge.h"

#include <algorithm>
#include <cstdint>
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

  const int64_t counted = int64_t{shownExp} + 1;
  const auto advanced = static_cast<int64_t>(static_cast<float>(counted) +
                                             static_cast<float>(int64_t{finalExp} - lo) * 0.01f);
  // A final value below the shown level's threshold (a level stored above what the experience
  // gives, or a negative total) would make the step negative and the count run away from the
  // final value for ever: the count never goes back.
  const int64_t next = std::max(counted, advanced);
  // Clamp before the level test, so a count that overshoots the final value can never pass
  // a threshold the run did not reach.
  const bool reachedFinal = next >= finalExp;
  shownExp = reachedFinal ? finalExp : static_cast<int>(next);

  if (hi > 0 && shownExp >= hi) {
    ++shownLevel;
    result.levelUp = true;
    result.finalLevelReached = shownLevel == finalLevel;
  }
  // At most one level a frame: stop only once no further threshold is pending.
  const int nextThreshold = threshold(shownLevel + 1);
  done = reachedFinal && !(nextThreshold > 0 && shownExp >= nextThreshold);

  float p = getPercentForNextLvExp(shownExp, lo, hi);
  if (p == 100.0f) p = 0.0f;
  // Counting only ever raises the level, so a start level above the one the final experience
  // gives ends on the stored level, with the bar of that level.
  if (done && shownLevel != finalLevel) {
    shownLevel = finalLevel;
    p = getPercentForNextLvExp(shownExp, threshold(shownLevel), threshold(shownLevel + 1));
  }
  percent = p;
  return result;
}

float ResultExpGauge::getPercentForNextLvExp(int exp, int lo, int hi) {
  if (hi == lo) return 0.0f;
  return static_cast<float>(int64_t{exp} - lo) / static_cast<float>(int64_t{hi} - lo) * 100.0f;
}
