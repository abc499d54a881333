#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/render/internal/BandWorkers.h"

namespace {

// Round after round on the same helpers, woken ahead or not, with fewer or more of them in use:
// every band is done exactly once, only by the threads in use, and the round is over when run
// returns.
TEST(BandWorkers, EveryBandOnceOnTheThreadsInUse) {
  struct Round {
    int inUse;
    int bands;
    bool wokenAhead;
  };
  const Round rounds[] = {{7, 17, false}, {0, 5, false}, {3, 40, true}, {7, 1, true},
                          {1, 9, false},  {7, 0, true},  {2, 64, true}, {0, 3, true}};
  eng::BandWorkers workers(7);
  for (int repeat = 0; repeat < 50; ++repeat) {
    for (const Round& round : rounds) {
      SCOPED_TRACE(::testing::Message() << round.inUse << " helpers, " << round.bands << " bands");
      workers.setHelpersInUse(round.inUse);
      ASSERT_EQ(workers.getHelpersInUse(), round.inUse);
      if (round.wokenAhead) workers.wake();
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

// Helpers woken ahead of a run that has to wait for its work: they are still there for it.
TEST(BandWorkers, HelpersWokenAheadWaitForTheWork) {
  eng::BandWorkers workers(3);
  for (int repeat = 0; repeat < 20; ++repeat) {
    workers.wake();
    // Longer than the helpers spin for their work, so that they sleep before it comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::atomic<int> taken{0};
    workers.run(32, [&](int, int) { taken.fetch_add(1); });
    ASSERT_EQ(taken.load(), 32);
  }
}

}  // namespace
