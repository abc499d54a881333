#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/render/internal/DrawingThreadChooser.h"

namespace {

using eng::DrawingThreadChooser;
using std::chrono::microseconds;

// One frame through the chooser as the backend drives it: the count chosen for its cost, then
// what drawing it took on that count, and scaling it when it is scaled. Time per unit of cost:
// 1 ns on one thread, twice that in all on eight (each of them slower beside the others).
int frame(DrawingThreadChooser& chooser, microseconds aloneTime, microseconds scaling) {
  const int64_t cost = aloneTime.count() * 1000;
  const int threads = chooser.choose(cost);
  const int64_t nanos = threads == 1 ? cost : cost * 2;
  chooser.drawn(threads, cost, std::chrono::nanoseconds(nanos));
  if (scaling.count() > 0) chooser.scaled(threads, scaling);
  return threads;
}

// Runs frames of those times on one thread (a letter a frame: L light, M a little over the
// budget, H heavy, S light but scaled into a large window, each repeated by the number before
// it) and spells the counts chosen, one digit a frame.
std::string counts(DrawingThreadChooser& chooser, const std::vector<std::pair<int, char>>& runs) {
  std::string chosen;
  for (const auto& [times, kind] : runs) {
    const microseconds budget = DrawingThreadChooser::BUDGET;
    const microseconds time = kind == 'M' ? budget * 5 / 4 : kind == 'H' ? budget * 3 : budget / 3;
    const microseconds scaling =
        kind == 'S' ? DrawingThreadChooser::SCALED_BUDGET : microseconds{0};
    for (int i = 0; i < times; ++i) chosen += std::to_string(frame(chooser, time, scaling));
  }
  return chosen;
}

TEST(DrawingThreadChooser, FewestThreadsThatKeepTheBudgetWithoutSwinging) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, char>> frames;
    std::string expected;
  };
  const Case cases[] = {
      {"light frames stay on one", {{40, 'L'}}, std::string(40, '1')},
      // The first frame tells nothing (its memory is touched for the first time).
      {"a heavy frame takes all at once", {{2, 'L'}, {3, 'H'}}, "11888"},
      {"a frame a little over waits for two more",
       {{2, 'L'}, {1, 'M'}, {1, 'L'}, {4, 'M'}},
       "11"
       "1"
       "1"
       "1188"},
      {"light frames after a busy spell: one again after half a second, not before",
       {{2, 'L'}, {3, 'H'}, {31, 'L'}},
       "11888" + std::string(29, '8') + "11"},
      {"light frames scaled into a large window take all when both together are over",
       {{2, 'L'}, {4, 'S'}},
       "11"
       "1118"},
      {"heavy and light frames in turn never swing",
       {{2, 'L'}, {1, 'H'}, {1, 'L'}, {1, 'H'}, {1, 'L'}, {1, 'H'}, {1, 'L'}},
       "11"
       "888888"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawingThreadChooser chooser(8);
    EXPECT_EQ(counts(chooser, c.frames), c.expected);
  }
  DrawingThreadChooser alone(1);
  EXPECT_EQ(counts(alone, {{2, 'L'}, {5, 'H'}}), "1111111");
}

// Light frames whose last measurement on one thread came from a busy spell (frames that slowed
// until they took all threads): the time known for one thread is out of date, and a trial of
// one finds the frames light again. Frames that are still heavy on one thread go back to all.
TEST(DrawingThreadChooser, TriesOneThreadAgainWhenWhatItKnewIsOutOfDate) {
  const microseconds budget = DrawingThreadChooser::BUDGET;
  auto run = [](DrawingThreadChooser& chooser, int frames, int64_t cost, double aloneNanosPerUnit,
                double togetherNanosPerUnit) {
    std::string chosen;
    for (int i = 0; i < frames; ++i) {
      const int threads = chooser.choose(cost);
      const double perUnit = threads == 1 ? aloneNanosPerUnit : togetherNanosPerUnit;
      chooser.drawn(threads, cost, std::chrono::nanoseconds(static_cast<int64_t>(perUnit * cost)));
      chosen += std::to_string(threads);
    }
    return chosen;
  };
  const int64_t cost = std::chrono::nanoseconds(budget).count() / 2;
  for (const bool stillHeavy : {false, true}) {
    SCOPED_TRACE(stillHeavy ? "still heavy on one" : "light again");
    DrawingThreadChooser chooser(8);
    // The frames slow down on one thread (3 ns a unit: over budget) and move to all.
    const std::string busy = run(chooser, 6, cost, 3.0, 1.2);
    EXPECT_EQ(busy.back(), '8');
    // On all threads they take 1.2 ns a unit in all, on one 0.5 (light) or still 3 (heavy):
    // only a trial of one can tell.
    const std::string after = run(chooser, 1000, cost, stillHeavy ? 3.0 : 0.5, 1.2);
    const size_t firstAlone = after.find('1');
    ASSERT_NE(firstAlone, std::string::npos) << "never tried one thread again";
    if (stillHeavy) {
      // Back to all after each trial, and the trials further apart each time.
      EXPECT_EQ(after.substr(firstAlone, 4), "1118");
      const size_t second = after.find('1', firstAlone + 4);
      ASSERT_NE(second, std::string::npos);
      const size_t third = after.find('1', second + 4);
      ASSERT_NE(third, std::string::npos);
      EXPECT_GT(third - second, second - firstAlone);
    } else {
      EXPECT_EQ(after.substr(firstAlone), std::string(after.size() - firstAlone, '1'));
    }
  }
}

}  // namespace
