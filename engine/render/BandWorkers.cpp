#include "engine/render/internal/BandWorkers.h"

#include <algorithm>
#include <chrono>

#include "engine/render/internal/Spinning.h"

namespace eng {

namespace {

// How long the caller spins for the last helpers to finish before sleeping: they are in their
// last bands by then, and a sleep would add a wake-up to the frame. A helper that has served its
// round sleeps at once: nothing spins between frames.
constexpr std::chrono::microseconds SPIN{200};
// How long a helper woken ahead of a round spins for it before it sleeps again.
constexpr std::chrono::microseconds SPIN_FOR_ROUND{200};

// Waits until `value` holds something other than `old`, spinning for up to `spin` first; returns
// what it holds then.
template <typename T>
T awaitChange(const std::atomic<T>& value, T old, std::chrono::microseconds spin) {
  const auto until = std::chrono::steady_clock::now() + spin;
  for (int spins = 0; spin.count() > 0; ++spins) {
    const T now = value.load(std::memory_order_acquire);
    if (now != old) return now;
    if (spins % 64 == 63 && std::chrono::steady_clock::now() >= until) break;
    relax();
  }
  for (;;) {
    value.wait(old, std::memory_order_acquire);
    const T now = value.load(std::memory_order_acquire);
    if (now != old) return now;
  }
}

}  // namespace

BandWorkers::BandWorkers(int count) {
  for (int i = 0; i < count; ++i) helpers.push_back(std::make_unique<Helper>());
  for (int i = 0; i < count; ++i) {
    Helper& helper = *helpers[static_cast<size_t>(i)];
    helper.thread = std::thread([this, &helper, i] { serve(helper, i + 1); });
  }
  inUse = count;
}

BandWorkers::~BandWorkers() {
  stopping.store(true, std::memory_order_release);
  for (auto& helper : helpers) {
    helper->call.fetch_add(2, std::memory_order_release);
    helper->call.notify_one();
  }
  for (auto& helper : helpers) helper->thread.join();
}

void BandWorkers::setHelpersInUse(int count) {
  inUse = std::clamp(count, 0, getHelperCount());
}

void BandWorkers::run(int bands, const std::function<void(int, int)>& work) {
  start(bands, work);
  finish();
}

void BandWorkers::wake() {
  for (int i = 0; i < inUse; ++i)
    helpers[static_cast<size_t>(i)]->call.store(2 * round + 1, std::memory_order_release);
  callChildren(-1);
}

void BandWorkers::start(int bands, const std::function<void(int, int)>& work) {
  // Everything a helper reads is set before it is called (the release of its call).
  job = &work;
  bandCount = bands;
  if (takenRoom < bands) {
    takenRoom = std::max(bands, 2 * takenRoom);
    taken = std::make_unique<std::atomic<bool>[]>(static_cast<size_t>(takenRoom));
  }
  for (int band = 0; band < bands; ++band)
    taken[static_cast<size_t>(band)].store(false, std::memory_order_relaxed);
  nextBand.store(0, std::memory_order_relaxed);
  workNanos.store(0, std::memory_order_relaxed);
  helpersBusy.store(inUse, std::memory_order_relaxed);
  ++round;
  for (int i = 0; i < inUse; ++i)
    helpers[static_cast<size_t>(i)]->call.store(2 * round, std::memory_order_release);
  callChildren(-1);
}

void BandWorkers::callChildren(int parent) {
  // Waking a sleeping thread costs the waker a few microseconds: the helpers wake each other,
  // two each, so that the caller wakes two and starts its own work sooner.
  for (int child = 2 * parent + 2; child <= 2 * parent + 3 && child < inUse; ++child)
    helpers[static_cast<size_t>(child)]->call.notify_one();
}

void BandWorkers::finish() {
  drain(0);
  for (int busy = helpersBusy.load(std::memory_order_acquire); busy != 0;)
    busy = awaitChange(helpersBusy, busy, SPIN);
  job = nullptr;
  lastWork = std::chrono::nanoseconds(workNanos.load(std::memory_order_relaxed));
}

void BandWorkers::drain(int thread) {
  const auto start = std::chrono::steady_clock::now();
  const int own = thread == 0 ? inUse : thread - 1;
  if (own < bandCount && claim(own)) (*job)(own, thread);
  for (;;) {
    const int band = nextBand.fetch_add(1, std::memory_order_relaxed);
    if (band >= bandCount) break;
    if (claim(band)) (*job)(band, thread);
  }
  const std::chrono::nanoseconds spent = std::chrono::steady_clock::now() - start;
  workNanos.fetch_add(spent.count(), std::memory_order_relaxed);
}

void BandWorkers::serve(Helper& helper, int thread) {
  uint32_t seen = 0;
  for (;;) {
    // Woken ahead (an odd call), the round comes in a moment.
    const bool ahead = seen % 2 == 1;
    seen = awaitChange(helper.call, seen, ahead ? SPIN_FOR_ROUND : std::chrono::microseconds{0});
    if (stopping.load(std::memory_order_acquire)) return;
    // At every change: a helper may have gone back to sleep before its round came.
    callChildren(thread - 1);
    if (seen % 2 == 1) continue;
    drain(thread);
    // Only the last one to finish wakes the caller, which waits for the count to reach 0.
    if (helpersBusy.fetch_sub(1, std::memory_order_acq_rel) == 1) helpersBusy.notify_one();
  }
}

}  // namespace eng
