/*
 * Shares a stream of indices out among bands of rows while other threads may already be reading
 * it. start() lays out the bands, add() appends an index to every band its rows touch, and close()
 * hands over what is left. A band's entries are published through its ready count, stored with
 * release after the list is written and loaded with acquire in waitForMore().
 */
#include "engine/render/internal/BandQueues.h"

#include <thread>

#include "engine/render/internal/CacheLines.h"
#include "engine/render/internal/Spinning.h"

namespace eng {

namespace {

// A band waits for the recording this long, spinning, before it lets other threads run between
// its looks: the commands come every few microseconds while a scene is recorded.
constexpr std::chrono::microseconds SPIN{50};

}  // namespace

void BandQueues::start(const std::vector<int>& tops, int height) {
  closed.store(false, std::memory_order_relaxed);
  // The vector never shrinks here, so bands of an earlier, larger layout may remain; the later
  // loops stop at this count.
  bandCount = static_cast<int>(tops.size());
  while (bands.size() < tops.size()) bands.push_back(std::make_unique<Band>());
  bandOfRow.resize(static_cast<size_t>(height));
  for (size_t k = 0; k < tops.size(); ++k) {
    Band& band = *bands[k];
    band.top = tops[k];
    band.bottom = k + 1 < tops.size() ? tops[k + 1] - 1 : height - 1;
    band.list.clear();
    band.handed = 0;
    band.ready.store(0, std::memory_order_relaxed);
    for (int y = band.top; y <= band.bottom; ++y)
      bandOfRow[static_cast<size_t>(y)] = static_cast<int>(k);
  }
}

void BandQueues::add(int top, int bottom, uint32_t index) {
  // Rows index the table unchecked, so both must lie in 0 to height - 1. With tops 0 and 40, rows
  // 30 to 50 go to both bands.
  const int last = bandOfRow[static_cast<size_t>(bottom)];
  for (int k = bandOfRow[static_cast<size_t>(top)]; k <= last; ++k) {
    Band& band = *bands[static_cast<size_t>(k)];
    band.list.push(index);
    // Publishing in batches saves a shared store per index; a shorter remainder stays unseen until
    // close().
    if (band.list.size() - band.handed >= HAND_OVER_EVERY) {
      band.handed = band.list.size();
      band.ready.store(band.handed, std::memory_order_release);
    }
  }
}

void BandQueues::close() {
  for (int k = 0; k < bandCount; ++k) {
    Band& band = *bands[static_cast<size_t>(k)];
    band.handed = band.list.size();
    band.ready.store(band.handed, std::memory_order_release);
  }
  // Stored last, so a thread that sees it set and then loads ready gets the final count.
  closed.store(true, std::memory_order_release);
}

void BandQueues::release() const {
  for (int k = 0; k < bandCount; ++k) {
    const StableList<uint32_t>& list = bands[static_cast<size_t>(k)]->list;
    list.forEachPiece(0, list.size(), [](const uint32_t* first, size_t n) {
      releaseLines(first, n * sizeof(uint32_t));
    });
  }
}

std::chrono::nanoseconds BandQueues::waitForMore(const Band& band, size_t done) const {
  const auto start = std::chrono::steady_clock::now();
  bool spinning = true;
  for (int spins = 0;; ++spins) {
    // Also returns once closed with nothing new, so the caller must compare ready with done again.
    if (band.ready.load(std::memory_order_acquire) > done || closed.load(std::memory_order_acquire))
      return std::chrono::steady_clock::now() - start;
    // The clock is read only every 64th look; once SPIN has passed, this wait yields until it
    // ends.
    if (spinning && spins % 64 == 63) spinning = std::chrono::steady_clock::now() - start < SPIN;
    if (spinning)
      relax();
    else
      std::this_thread::yield();
  }
}

}  // namespace eng
