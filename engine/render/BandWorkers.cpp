#include "engine/render/internal/BandWorkers.h"

namespace eng {

BandWorkers::BandWorkers(int helpers) {
  for (int i = 0; i < helpers; ++i) threads.emplace_back([this, i] { serve(i + 1); });
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (std::thread& thread : threads) thread.join();
}

void BandWorkers::run(int bands, const std::function<void(int, int)>& work) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    job = &work;
    bandCount = bands;
    nextBand.store(0, std::memory_order_relaxed);
    helpersBusy.store(static_cast<int>(threads.size()), std::memory_order_relaxed);
    ++round;
  }
  wake.notify_all();
  drain(0);
  std::unique_lock<std::mutex> lock(mutex);
  finished.wait(lock, [this] { return helpersBusy.load(std::memory_order_acquire) == 0; });
  job = nullptr;
}

void BandWorkers::drain(int thread) {
  for (;;) {
    const int band = nextBand.fetch_add(1, std::memory_order_relaxed);
    if (band >= bandCount) return;
    (*job)(band, thread);
  }
}

void BandWorkers::serve(int thread) {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [&] { return stopping || round != seen; });
      if (stopping) return;
      seen = round;
    }
    drain(thread);
    if (helpersBusy.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      // Under the lock, so that the waiting thread cannot miss it between its test and its wait.
      std::lock_guard<std::mutex> lock(mutex);
      finished.notify_one();
    }
  }
}

}  // namespace eng
