#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/render/internal/BandPlanner.h"

namespace {

using eng::BandPlanner;
using std::chrono::microseconds;

// Rows of each band of the last plan.
std::vector<int> rowsOf(const BandPlanner& planner, int height) {
  std::vector<int> rows;
  const std::vector<int>& tops = planner.getTops();
  for (size_t band = 0; band < tops.size(); ++band)
    rows.push_back((band + 1 < tops.size() ? tops[band + 1] : height) - tops[band]);
  return rows;
}

// Every plan covers the rows once, from the top, each band at least the least height (but a
// last one), and hands every band out once.
void expectWhole(const BandPlanner& planner, int height) {
  const std::vector<int>& tops = planner.getTops();
  ASSERT_FALSE(tops.empty());
  EXPECT_EQ(tops.front(), 0);
  for (size_t band = 0; band + 1 < tops.size(); ++band) {
    EXPECT_GE(tops[band + 1] - tops[band], BandPlanner::MIN_BAND_ROWS);
  }
  EXPECT_LT(tops.back(), height);
  std::vector<int> order = planner.getOrder();
  std::sort(order.begin(), order.end());
  for (size_t band = 0; band < order.size(); ++band) EXPECT_EQ(order[band], static_cast<int>(band));
  EXPECT_EQ(order.size(), tops.size());
}

// Each band's rows' cost in a plan.
std::vector<double> costsOf(const BandPlanner& planner, const std::vector<double>& rowCost) {
  std::vector<double> sums;
  const std::vector<int>& tops = planner.getTops();
  for (size_t band = 0; band < tops.size(); ++band) {
    const int end = band + 1 < tops.size() ? tops[band + 1] : static_cast<int>(rowCost.size());
    double sum = 0;
    for (int y = tops[band]; y < end; ++y) sum += rowCost[static_cast<size_t>(y)];
    sums.push_back(sum);
  }
  return sums;
}

TEST(BandPlanner, ARecordedFrameIsCutIntoEqualCostsCostliestFirst) {
  constexpr int H = 240;
  BandPlanner planner;
  std::vector<int64_t>& costs = planner.rowCosts();
  costs.assign(H, 10);
  for (int y = 180; y < H; ++y) costs[static_cast<size_t>(y)] = 100;  // the work at the foot
  planner.planRecorded(4, H);
  expectWhole(planner, H);
  const std::vector<double> sums =
      costsOf(planner, std::vector<double>(costs.begin(), costs.end()));
  // A quarter of 7,800 a band, give or take a row, but where a band may have no more rows.
  const std::vector<int> rows = rowsOf(planner, H);
  for (size_t band = 0; band + 1 < sums.size(); ++band) {
    if (rows[band] < 128) {
      EXPECT_NEAR(sums[band], 1950, 100) << "band " << band;
    }
  }
  for (size_t k = 0; k + 1 < planner.getOrder().size(); ++k) {
    EXPECT_GE(sums[static_cast<size_t>(planner.getOrder()[k])],
              sums[static_cast<size_t>(planner.getOrder()[k + 1])]);
  }
  planner.planRecorded(1, H);
  EXPECT_EQ(planner.getTops(), std::vector<int>{0});
}

// Frames streamed over and over, each band drawing in what its rows truly cost (in ns, the
// estimate being 1 a row), the recorder's after its recording: the plan must come to where
// every thread ends at about the same time.
TEST(BandPlanner, AStreamComesToEndEveryThreadTogether) {
  constexpr int H = 800, THREADS = 6;
  struct Case {
    const char* name;
    double recordingNanos;
    // What rows 0..199 truly cost, the rest costing 1000 each.
    double topRowNanos;
  };
  const Case cases[] = {
      {"estimates right, a light recording", 20'000, 1000},
      {"estimates right, a heavy recording", 100'000, 1000},
      {"the top rows three times their estimate", 20'000, 3000},
      {"the top rows a third of it", 50'000, 333},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> truth(H, 1000);
    for (int y = 0; y < 200; ++y) truth[static_cast<size_t>(y)] = c.topRowNanos;
    BandPlanner planner;
    std::vector<double> ends;
    for (int frame = 0; frame < 30; ++frame) {
      planner.rowCosts().assign(H, 1);
      planner.planStream(THREADS, H);
      expectWhole(planner, H);
      const std::vector<double> drawing = costsOf(planner, truth);
      std::vector<BandPlanner::BandTime> times;
      ends.clear();
      for (size_t band = 0; band < drawing.size(); ++band) {
        const auto took = std::chrono::nanoseconds(static_cast<int64_t>(drawing[band]));
        times.push_back(BandPlanner::BandTime{took, took});
        ends.push_back(drawing[band] + (band + 1 == drawing.size() ? c.recordingNanos : 0));
      }
      planner.learn(times, std::chrono::nanoseconds(static_cast<int64_t>(c.recordingNanos)));
    }
    const double first = *std::min_element(ends.begin(), ends.end());
    const double last = *std::max_element(ends.begin(), ends.end());
    EXPECT_LT(last, first * 1.05) << "the last thread ends " << last / first << " times later";
  }
}

std::vector<BandPlanner::BandTime> times(size_t bands, microseconds each) {
  return std::vector<BandPlanner::BandTime>(bands, BandPlanner::BandTime{each, each});
}

// Measures that say nothing (no time, a plan of another size, a frame of one band) leave a
// plan that still covers the frame.
TEST(BandPlanner, MeasuresThatSayNothingChangeNothingThatMatters) {
  BandPlanner planner;
  planner.planStream(8, 100);
  planner.learn(std::vector<BandPlanner::BandTime>(3), microseconds(5));
  planner.learn(times(planner.getTops().size(), microseconds(0)), microseconds(0));
  planner.rowCosts().assign(100, 0);
  planner.learn(times(planner.getTops().size(), microseconds(10)), microseconds(1));
  planner.planStream(8, 100);
  expectWhole(planner, 100);
  planner.planStream(3, 12);
  expectWhole(planner, 12);
  planner.planStream(8, 2000);
  expectWhole(planner, 2000);
  EXPECT_EQ(planner.getTops().size(), 8u);
}

}  // namespace
