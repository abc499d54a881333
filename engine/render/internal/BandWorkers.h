// A few threads that draw the horizontal bands of a frame together with the thread that asks:
// run() hands out the bands one by one, in the order given, to whichever thread is free (a shared
// counter, so that a thread done early takes the next band at once) and returns once every band
// is drawn. Owned by the software backend; the threads wait idle between frames and end with it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class BandWorkers {
 public:
  // Starts `helpers` threads besides the caller of run().
  explicit BandWorkers(int helpers);
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  int getHelperCount() const { return static_cast<int>(threads.size()); }
  // Calls job(k, thread) once for each k in 0..bands-1, taken in that order, on this thread
  // (thread 0) and the helpers (threads 1 to getHelperCount()).
  void run(int bands, const std::function<void(int, int)>& job);

 private:
  void serve(int thread);
  // Takes bands until none is left.
  void drain(int thread);

  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable finished;
  // Set under the mutex before the helpers wake, read by them after.
  const std::function<void(int, int)>* job = nullptr;
  int bandCount = 0;
  std::atomic<int> nextBand{0};
  std::atomic<int> helpersBusy{0};
  uint64_t round = 0;
  bool stopping = false;
};

}  // namespace eng
