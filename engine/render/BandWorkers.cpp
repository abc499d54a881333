#include "engine/render/internal/BandWorkers.h"

namespace eng {

BandWorkers::BandWorkers(int helpers) {
  for (int i = 0; i < helpers; ++i) threads.emplace_back([this] { serve(); });
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (std::thread& thread : threads) thread.join();
}

void BandWorkers::run(int bands, const std::function<void(int)>& work) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    job = &work;
    bandCount = bands;
    nextBand = 0;
    helpersBusy = static_cast<int>(threads.size());
    ++round;
  }
  wake.notify_all();
  drain();
  std::unique_lock<std::mutex> lock(mutex);
  finished.wait(lock, [this] { return helpersBusy == 0; });
  job = nullptr;
}

void BandWorkers::drain() {
  for (;;) {
    int band;
    const std::function<void(int)>* work;
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (nextBand >= bandCount) return;
      band = nextBand++;
      work = job;
    }
    (*work)(band);
  }
}

void BandWorkers::serve() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      wake.wait(lock, [&] { return stopping || round != seen; });
      if (stopping) return;
      seen = round;
    }
    drain();
    {
      std::lock_guard<std::mutex> lock(mutex);
      --helpersBusy;
    }
    finished.notify_one();
  }
}

}  // namespace eng
