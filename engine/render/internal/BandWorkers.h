// A few threads that draw the horizontal bands of a frame together with the thread that asks:
// run() hands out the bands one by one to whichever thread is free and returns once every band
// is drawn. Owned by the software backend; the threads wait idle between frames and end with it.
#pragma once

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
  // Calls job(band) once for each band in 0..bands-1, on this thread and the helpers.
  void run(int bands, const std::function<void(int)>& job);

 private:
  void serve();
  // Takes bands until none is left.
  void drain();

  std::vector<std::thread> threads;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable finished;
  const std::function<void(int)>* job = nullptr;
  int bandCount = 0;
  int nextBand = 0;
  int helpersBusy = 0;
  uint64_t round = 0;
  bool stopping = false;
};

}  // namespace eng
