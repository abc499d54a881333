// A few threads that draw the horizontal bands of a frame together with the thread that asks.
// Each thread first takes a band of its own (helper i the band i - 1, the caller the one after
// the helpers'): a frame streamed while it is recorded cuts its last band small for the caller,
// which only comes to it once it has recorded. The bands left then go one by one, in the order
// given, to whichever thread is free (a shared counter, so that a thread done early takes the
// next band at once), and so does the own band of a thread late to start. Only the helpers in
// use take part (setHelpersInUse); the others sleep through the round. Owned by the software
// backend; the threads sleep between frames and end with it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace eng {

class BandWorkers {
 public:
  // Starts `helpers` threads besides the caller of run(), all in use.
  explicit BandWorkers(int helpers);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  int getHelperCount() const { return static_cast<int>(helpers.size()); }
  // How many of the helpers (the first ones) the next rounds use, 0 to getHelperCount().
  void setHelpersInUse(int count);
  int getHelpersInUse() const { return inUse; }
  // Calls job(k, thread) once for each k in 0..bands-1 on this thread (thread 0) and the helpers
  // in use (threads 1 to getHelpersInUse()), and returns when all are done.
  void run(int bands, const std::function<void(int, int)>& job);
  // Wakes the helpers in use for a round about to start, so that they are awake by then: a
  // sleeping thread takes over ten microseconds to come to. They spin for a while, then sleep
  // again if no round came.
  void wake();
  // run() in two halves: start() sets the helpers in use to the jobs and returns at once;
  // finish() takes the jobs still left on this thread and returns once every job is done. The
  // job lives until then; nothing else is called between the two.
  void start(int bands, const std::function<void(int, int)>& job);
  void finish();
  // The time the threads of the last run() spent on its jobs, added up.
  std::chrono::nanoseconds getLastWork() const { return lastWork; }

 private:
  struct Helper {
    std::thread thread;
    // Twice the round it is called to, or that plus one when woken for the round after: it
    // sleeps while this is what it last saw.
    std::atomic<uint32_t> call{0};
  };

  void serve(Helper& helper, int thread);
  // Wakes the helpers that helper `parent` (-1: the caller) calls to a round.
  void callChildren(int parent);
  // Takes bands until none is left.
  void drain(int thread);
  // Claims band k for the calling thread: false when another took it.
  bool claim(int band) {
    return !taken[static_cast<size_t>(band)].exchange(true, std::memory_order_relaxed);
  }

  std::vector<std::unique_ptr<Helper>> helpers;
  int inUse = 0;
  // The last round; set with `job` and the counters before the helpers in use are called to it.
  uint32_t round = 0;
  const std::function<void(int, int)>* job = nullptr;
  int bandCount = 0;
  std::atomic<int> nextBand{0};
  // Which bands of the round were taken, room for `takenRoom`.
  std::unique_ptr<std::atomic<bool>[]> taken;
  int takenRoom = 0;
  std::atomic<int> helpersBusy{0};
  std::atomic<int64_t> workNanos{0};
  std::chrono::nanoseconds lastWork{0};
  std::atomic<bool> stopping{false};
};

}  // namespace eng
