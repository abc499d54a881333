#include "engine/render/internal/BandPlanner.h"

#include <algorithm>

namespace eng {

namespace {

// A recorded frame is cut into one share of its cost per thread. The shares come out even
// enough (the threads finish within a few per cent of each other) that more bands, for a thread
// done early to take, cost more than they save: each band sets up again every sprite that
// crosses into it and reads its pictures anew (two bands a thread drew the stage frame of 5,000
// bullets 5 % slower than one, four a fifth slower). A band is at most enough rows for its
// pixels to stay in a core's cache while the runs of hundreds of sprites land on them.
constexpr int BANDS_PER_THREAD = 1;
constexpr int MAX_BAND_ROWS = 128;
// New measures enter the recording thread's share and the rows' weights by half: a frame held
// up by the system moves the plan without ruling it. The share never falls under a small one,
// so that it goes on being measured, and a row's weight stays within a few times the frame's.
constexpr double NEWEST_WEIGHT = 0.5;
constexpr double SMALLEST_RECORDER_SHARE = 0.05;
constexpr double LIGHTEST_ROW = 0.25, HEAVIEST_ROW = 4.0;

double nanos(std::chrono::nanoseconds time) {
  return static_cast<double>(time.count());
}

}  // namespace

void BandPlanner::cut(const std::vector<double>& rowCost, const std::vector<double>& shares,
                      int maxRows, int height) {
  double total = 0;
  for (int y = 0; y < height; ++y) total += rowCost[static_cast<size_t>(y)];
  double shareSum = 0;
  for (double share : shares) shareSum += share;
  auto target = [&](size_t band) {
    return total * shares[std::min(band, shares.size() - 1)] / shareSum;
  };
  tops.clear();
  bandCost.clear();
  double sum = 0;
  for (int y = 0, top = 0; y < height; ++y) {
    sum += rowCost[static_cast<size_t>(y)];
    const int rows = y - top + 1;
    if ((sum >= target(tops.size()) && rows >= MIN_BAND_ROWS) || rows >= maxRows ||
        y == height - 1) {
      tops.push_back(top);
      bandCost.push_back(sum);
      top = y + 1;
      sum = 0;
    }
  }
}

void BandPlanner::planRecorded(int threads, int height) {
  if (threads <= 1) {
    tops.assign(1, 0);
    order.assign(1, 0);
    return;
  }
  planned.assign(costs.begin(), costs.end());
  cut(planned, std::vector<double>(static_cast<size_t>(threads * BANDS_PER_THREAD), 1.0),
      MAX_BAND_ROWS, height);
  // The costliest bands go out first: the cheap ones left at the end fill the gaps as threads
  // come free.
  order.resize(tops.size());
  for (size_t band = 0; band < order.size(); ++band) order[band] = static_cast<int>(band);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return bandCost[static_cast<size_t>(a)] > bandCost[static_cast<size_t>(b)];
  });
}

void BandPlanner::planStream(int threads, int height) {
  const auto rows = static_cast<size_t>(height);
  // A first frame has nothing to go by: all rows alike.
  if (costs.size() != rows) costs.assign(rows, 1);
  if (rowWeight.size() != rows) rowWeight.assign(rows, 1.0);
  planned.resize(rows);
  for (size_t y = 0; y < rows; ++y) planned[y] = static_cast<double>(costs[y]) * rowWeight[y];
  std::vector<double> shares(static_cast<size_t>(threads), 1.0);
  shares.back() = recorderShare;
  cut(planned, shares, height, height);
  // In the order of the rows: the helpers take the first ones, the recording thread the last.
  order.resize(tops.size());
  for (size_t band = 0; band < order.size(); ++band) order[band] = static_cast<int>(band);
}

void BandPlanner::learn(const std::vector<BandTime>& times, std::chrono::nanoseconds recording) {
  const auto height = static_cast<int>(costs.size());
  if (times.size() != tops.size() || rowWeight.size() != costs.size() || times.size() < 2) return;
  // The last band's share: drawing it after the recording should end with the others' bands.
  double wall = 0, drawing = 0;
  for (size_t band = 0; band + 1 < times.size(); ++band) {
    wall += nanos(times[band].wall);
    drawing += nanos(times[band].drawing);
  }
  if (drawing > 0) {
    const auto others = static_cast<double>(times.size() - 1);
    const double share = std::clamp((wall / others - nanos(recording)) / (drawing / others),
                                    SMALLEST_RECORDER_SHARE, 1.0);
    recorderShare += (share - recorderShare) * NEWEST_WEIGHT;
  }
  // Each band's drawing time per unit of its estimated cost, beside the whole frame's.
  std::vector<double> units(times.size(), 0);
  double allUnits = 0, allNanos = 0;
  for (size_t band = 0; band < times.size(); ++band) {
    for (int y = tops[band]; y <= bottomOf(band, height); ++y)
      units[band] += static_cast<double>(costs[static_cast<size_t>(y)]);
    allUnits += units[band];
    allNanos += nanos(times[band].drawing);
  }
  if (allUnits <= 0 || allNanos <= 0) return;
  const double perUnit = allNanos / allUnits;
  for (size_t band = 0; band < times.size(); ++band) {
    if (units[band] <= 0) continue;
    const double weight =
        std::clamp(nanos(times[band].drawing) / units[band] / perUnit, LIGHTEST_ROW, HEAVIEST_ROW);
    for (int y = tops[band]; y <= bottomOf(band, height); ++y) {
      double& w = rowWeight[static_cast<size_t>(y)];
      w += (weight - w) * NEWEST_WEIGHT;
    }
  }
}

}  // namespace eng
