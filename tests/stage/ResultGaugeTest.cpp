/*
 * Runs the result screen's two counting gauges without any scene, calling step() once per frame
 * until isDone(). The experience gauge counts from a start value to a final one and reports in
 * each step whether a level was gained and whether it was the last one. It looks up level
 * thresholds through a function handed to it, here the game's real table. The support gauge covers
 * its rise in about a hundred equal parts. The loops have a frame limit, so a gauge that never
 * finishes fails a check instead of hanging the run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "foundation/GameData.h"
#include "stage/ResultExpGauge.h"
#include "stage/ResultSupportGauge.h"

namespace {

// The numbers in these tests rest on this table: level 1 starts at 1 and level 2 at 800.
int threshold(int level) {
  return GameData::getInstance()->getExpForLv(level);
}

// Frames are counted from 1, and the two lists hold the frames on which each event was reported.
struct GaugeRun {
  int frames = 0;
  std::vector<int> levelUpFrames;
  std::vector<int> finalLevelFrames;
};

GaugeRun runToEnd(ResultExpGauge& gauge) {
  GaugeRun run;
  while (!gauge.isDone() && run.frames < 10000) {
    const auto step = gauge.step();
    ++run.frames;
    if (step.levelUp) run.levelUpFrames.push_back(run.frames);
    if (step.finalLevelReached) run.finalLevelFrames.push_back(run.frames);
  }
  return run;
}

TEST(ResultExpGauge, CountsUpToTheFinalValueAndLevel) {
  struct Case {
    int startExp, startLevel, finalExp, finalLevel;
    std::size_t levelUps;
  };
  // The level gains are the final level less the start level: 36000 at level 8 to 80000 at level
  // 10 gives 2.
  const Case cases[] = {
      {1, 1, 799, 1, 0},  // stops short of level 2: never pops a level it did not reach
      {1, 1, 800, 2, 1},        {1, 1, 2500, 3, 2},    {700, 1, 4300, 4, 3},
      {36000, 8, 80000, 10, 2}, {5000, 4, 5000, 4, 0}, {1, 1, 80000, 10, 9},
  };
  for (const auto& c : cases) {
    ResultExpGauge gauge(c.startExp, c.startLevel, c.finalExp, c.finalLevel, threshold);
    const GaugeRun run = runToEnd(gauge);
    ASSERT_TRUE(gauge.isDone()) << c.finalExp;
    EXPECT_EQ(gauge.getShownExp(), c.finalExp);
    EXPECT_EQ(gauge.getShownLevel(), c.finalLevel) << c.startExp << " -> " << c.finalExp;
    EXPECT_EQ(run.levelUpFrames.size(), c.levelUps) << c.startExp << " -> " << c.finalExp;
    // The level after the run is marked once, on the last level counted.
    if (c.levelUps > 0) {
      // Going from 700 to 4300 gains three levels but marks only the third, on the same frame as
      // that gain.
      EXPECT_EQ(run.finalLevelFrames, std::vector<int>{run.levelUpFrames.back()});
    } else {
      EXPECT_TRUE(run.finalLevelFrames.empty());
    }
  }
}

TEST(ResultExpGauge, TopLevelStopsOnTheFirstFrameWithAnEmptyBar) {
  ResultExpGauge gauge(80000, 10, 80000, 10, threshold);
  const auto step = gauge.step();
  EXPECT_TRUE(gauge.isDone());
  EXPECT_FALSE(step.levelUp);
  EXPECT_EQ(gauge.getShownExp(), 80000);
  EXPECT_LE(gauge.getPercent(), 0.0f);
}

TEST(ResultExpGauge, EachFrameAddsOneAndAHundredthOfTheDistance) {
  ResultExpGauge gauge(1, 1, 501, 1, threshold);  // distance from level 1's threshold: 500
  gauge.step();
  EXPECT_EQ(gauge.getShownExp(), 7);  // 1 + 1 + 5
  gauge.step();
  EXPECT_EQ(gauge.getShownExp(), 13);
  // The bar shows the part of the current level that is done: (13 - 1) of the 800 - 1 between
  // levels 1 and 2.
  EXPECT_FLOAT_EQ(gauge.getPercent(), 12.0f / 799.0f * 100.0f);
}

// The stored level may be higher than the experience allows. The gauge must then end on the final
// level without reporting a gain, never count backwards, and need at most one frame more than the
// rise: 1 to 62 is 61, so 62 frames.
TEST(ResultExpGauge, StartAboveWhatTheExperienceGivesEndsOnTheStoredValues) {
  struct Case {
    int startExp, startLevel, finalExp, finalLevel;
    int maxFrames;
  };
  const Case cases[] = {
      // A stored level of 10 with the experience of a new character.
      {1, 10, 62, 1, 62},
      {1, 9, 800, 2, 800},
      // Negative totals read as level 1, below its threshold.
      {-500, 1, -439, 1, 61},
      {INT_MIN, 1, INT_MIN + 100, 1, 100},
      {INT_MIN, 10, INT_MIN, 1, 1},
  };
  for (const auto& c : cases) {
    ResultExpGauge gauge(c.startExp, c.startLevel, c.finalExp, c.finalLevel, threshold);
    int lowest = c.startExp;
    int frames = 0;
    while (!gauge.isDone() && frames < 100000) {
      const auto step = gauge.step();
      ++frames;
      EXPECT_FALSE(step.levelUp) << c.startExp << " at level " << c.startLevel;
      EXPECT_GE(gauge.getShownExp(), lowest) << "the count went back";
      lowest = gauge.getShownExp();
    }
    EXPECT_LE(frames, c.maxFrames) << c.startExp << " at level " << c.startLevel;
    EXPECT_EQ(gauge.getShownExp(), c.finalExp);
    EXPECT_EQ(gauge.getShownLevel(), c.finalLevel);
    // The finished bar must match the final level, not the start level, which may have been
    // higher.
    EXPECT_FLOAT_EQ(gauge.getPercent(),
                    ResultExpGauge::getPercentForNextLvExp(c.finalExp, threshold(c.finalLevel),
                                                           threshold(c.finalLevel + 1)));
  }
}

TEST(ResultExpGauge, PercentForTheNextLevel) {
  EXPECT_FLOAT_EQ(ResultExpGauge::getPercentForNextLvExp(400, 0, 800), 50.0f);
  EXPECT_FLOAT_EQ(ResultExpGauge::getPercentForNextLvExp(800, 0, 800), 100.0f);
  // Equal thresholds leave no distance to divide by, and the result is 0.
  EXPECT_FLOAT_EQ(ResultExpGauge::getPercentForNextLvExp(5, 0, 0), 0.0f);
  EXPECT_FLOAT_EQ(ResultExpGauge::getPercentForNextLvExp(INT_MIN, 1, 800),
                  static_cast<float>(int64_t{INT_MIN} - 1) / 799.0f * 100.0f);
}

TEST(ResultSupportGauge, CoversTheRiseInAHundredFrames) {
  ResultSupportGauge gauge(30, 35);
  int frames = 0;
  std::vector<int> shown;
  while (!gauge.isDone() && frames < 1000) {
    gauge.step();
    ++frames;
    shown.push_back(gauge.getShownNumber());
  }
  // Each frame adds 5 / 100 = 0.05, and rounding of the float sum may cost one more frame. The end
  // value must still be exactly 35.
  EXPECT_TRUE(frames == 100 || frames == 101) << frames;
  EXPECT_FLOAT_EQ(gauge.getShown(), 35.0f);
  EXPECT_EQ(shown.front(), 30);
  // The shown number drops the fraction. Index 18 is frame 19; frame 20 is left out because its
  // sum lies right at 31, where rounding decides.
  EXPECT_EQ(shown[18], 30);  // 30.95 after 19 frames
  EXPECT_EQ(shown[20], 31);  // 31.05 after 21 frames
}

// With nothing to add, one step must finish the gauge and leave the number as it was, at both ends
// of the range too.
TEST(ResultSupportGauge, NoRiseStopsOnTheFirstFrame) {
  for (int percent : {0, 55, 100}) {
    ResultSupportGauge gauge(percent, percent);
    gauge.step();
    EXPECT_TRUE(gauge.isDone());
    EXPECT_EQ(gauge.getShownNumber(), percent);
  }
}

}  // namespace
