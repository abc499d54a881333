#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/render/internal/BandWorkers.h"

namespace {

// Round after round on the same helpers, with fewer or more of them in use: every band is done
// exactly once, only by the threads in use, and the round is over when run returns.
TEST(BandWorkers, EveryBandOnceOnTheThreadsInUse) {
  struct Round {
    int inUse;
    int bands;
  };
  const Round rounds[] = {{7, 17}, {0, 5}, {3, 40}, {7, 1}, {1, 9}, {7, 0}, {2, 64}, {0, 3}};
  eng::BandWorkers workers(7);
  for (int repeat = 0; repeat < 50; ++repeat) {
    for (const Round& round : rounds) {
      SCOPED_TRACE(::testing::Message() << round.inUse << " helpers, " << round.bands << " bands");
      workers.setHelpersInUse(round.inUse);
      ASSERT_EQ(workers.getHelpersInUse(), round.inUse);
      std::vector<std::atomic<int>> done(static_cast<size_t>(round.bands));
      std::atomic<int> strayThread{-1};
      workers.run(round.bands, [&](int band, int thread) {
        if (thread < 0 || thread > round.inUse) strayThread = thread;
        done[static_cast<size_t>(band)].fetch_add(1);
      });
      EXPECT_EQ(strayThread.load(), -1);
      for (int band = 0; band < round.bands; ++band)
        ASSERT_EQ(done[static_cast<size_t>(band)].load(), 1) << "band " << band;
    }
  }
  workers.setHelpersInUse(99);
  EXPECT_EQ(workers.getHelpersInUse(), 7);
}

}  // namespace
