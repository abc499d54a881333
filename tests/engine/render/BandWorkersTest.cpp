#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/render/internal/BandWorkers.h"

namespace {

// Round after round on the same helpers, with fewer or more of them in use, and rounds run at
// once, started and finished apart (the helpers at work meanwhile), or with the helpers woken
// ahead of the round, which may come after they went back to sleep: every band is done exactly
// once, only by the threads in use, and the round is over when run or finish returns.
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
      const std::function<void(int, int)> job = [&](int band, int thread) {
        if (thread < 0 || thread > round.inUse) strayThread = thread;
        done[static_cast<size_t>(band)].fetch_add(1);
      };
      switch (repeat % 4) {
        case 0:
          workers.run(round.bands, job);
          break;
        case 1:
          workers.start(round.bands, job);
          if (repeat % 10 == 1) std::this_thread::sleep_for(std::chrono::microseconds(200));
          workers.finish();
          break;
        default:
          workers.wake();
          // Long enough, now and then, for them to sleep again before the round.
          if (repeat % 8 == 3) std::this_thread::sleep_for(std::chrono::milliseconds(2));
          workers.start(round.bands, job);
          workers.finish();
          break;
      }
      EXPECT_EQ(strayThread.load(), -1);
      for (int band = 0; band < round.bands; ++band)
        ASSERT_EQ(done[static_cast<size_t>(band)].load(), 1) << "band " << band;
    }
  }
  workers.setHelpersInUse(99);
  EXPECT_EQ(workers.getHelpersInUse(), 7);
  // Woken for a round that never comes: they end with the workers all the same.
  workers.wake();
}

}  // namespace
