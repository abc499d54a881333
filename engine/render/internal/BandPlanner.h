// Where the software backend cuts a frame into horizontal bands, and in what order the bands go
// out to the drawing threads. A frame drawn once it is recorded is cut by its own estimated
// costs, row by row, into shares of about equal cost, the costliest band handed out first. A
// frame streamed to the threads while it is recorded has to be cut before it is: by the last
// frame's costs, each row's weighed by how long drawing it took beside its estimate then, into
// one band a thread. The last band is drawn by the recording thread once it has recorded, so it
// is smaller, by a share learnt from frame to frame. Owned by the backend; arithmetic only.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace eng {

class BandPlanner {
 public:
  // A band has at least this many rows; a frame that has no more is drawn on one thread.
  static constexpr int MIN_BAND_ROWS = 8;

  // What drawing a band took: in all, and drawing (not waiting for the recording).
  struct BandTime {
    std::chrono::nanoseconds wall{0}, drawing{0};
  };

  // Each row's estimated cost in the frame just recorded, filled in by the backend; the next
  // streamed frame is planned by it.
  std::vector<int64_t>& rowCosts() { return costs; }

  // Plans the recorded frame on that many threads (one band for one thread).
  void planRecorded(int threads, int height);
  // Plans the next frame, before it is recorded, on that many threads (two or more).
  void planStream(int threads, int height);
  // What the bands of a streamed frame took, and its recording on the thread that drew the last
  // band: the next plans are corrected by it. Takes the frame's costs from rowCosts().
  void learn(const std::vector<BandTime>& times, std::chrono::nanoseconds recording);

  // The bands planned: their first rows, rising from 0, and the order they go out in.
  const std::vector<int>& getTops() const { return tops; }
  const std::vector<int>& getOrder() const { return order; }

 private:
  // Cuts `height` rows of those costs where the rows above add up to the next share of the
  // whole (the last share repeated), at most maxRows a band.
  void cut(const std::vector<double>& rowCost, const std::vector<double>& shares, int maxRows,
           int height);
  int bottomOf(size_t band, int height) const {
    return band + 1 < tops.size() ? tops[band + 1] - 1 : height - 1;
  }

  std::vector<int64_t> costs;
  // The costs the bands are cut by, and each band's.
  std::vector<double> planned, bandCost;
  // How much longer than estimated each row took to draw, beside the frame as a whole.
  std::vector<double> rowWeight;
  // The last band's share of a stream, beside one for each other band.
  double recorderShare = 0.5;
  std::vector<int> tops, order;
};

}  // namespace eng
