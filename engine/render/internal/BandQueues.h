// The horizontal bands of a frame and, for each, the recorded commands that touch it, in their
// order. The thread that records the frame fills them; each band is drawn by one drawing thread,
// which may start on it while it is still being filled: a busy frame is handed to the drawing
// threads as it is recorded, so that they draw while the scene is still being gone through. A
// band's commands are handed over a few at a time as they come, and the rest at close(). Owned by
// the software backend; its lists keep their room from frame to frame.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/internal/StableList.h"

namespace eng {

class BandQueues {
 public:
  // Bands starting at those rows (rising, the first 0) over a frame `height` rows high, all empty.
  // Not while a drawing thread drains one.
  void start(const std::vector<int>& tops, int height);
  int getTop(int band) const { return bands[static_cast<size_t>(band)]->top; }
  int getBottom(int band) const { return bands[static_cast<size_t>(band)]->bottom; }

  // On the recording thread: command `index` goes to the bands of rows top..bottom.
  void add(int top, int bottom, uint32_t index);
  // Hands over whatever was added: every band is complete.
  void close();
  // Once the bands are drawn: their lists out of the caches of the threads that read them, for
  // the recording thread to fill again (see CacheLines.h).
  void release() const;

  // On a drawing thread: calls draw(indices, count) with the band's commands, in their order, as
  // they are handed over, until it is complete and all drawn. Returns the time spent waiting
  // for them.
  template <typename Draw>
  std::chrono::nanoseconds drain(int band, Draw&& draw) const {
    const Band& b = *bands[static_cast<size_t>(band)];
    size_t done = 0;
    std::chrono::nanoseconds waited{0};
    for (;;) {
      // Closed first: what is ready then is all there is.
      const bool complete = closed.load(std::memory_order_acquire);
      const size_t ready = b.ready.load(std::memory_order_acquire);
      if (ready > done) {
        b.list.forEachPiece(done, ready, draw);
        done = ready;
      } else if (complete) {
        return waited;
      } else {
        waited += waitForMore(b, done);
      }
    }
  }

 private:
  // Commands are handed over this many at a time: each handing over takes the line of the
  // band's count back from the thread that waits on it.
  static constexpr size_t HAND_OVER_EVERY = 64;

  struct Band {
    alignas(64) std::atomic<size_t> ready{0};
    // The recording thread's own: what it added, and what it handed over.
    alignas(64) StableList<uint32_t> list;
    size_t handed = 0;
    int top = 0, bottom = -1;
  };

  // Until the band has more than `done` ready or every band is complete.
  std::chrono::nanoseconds waitForMore(const Band& band, size_t done) const;

  std::vector<std::unique_ptr<Band>> bands;
  int bandCount = 0;
  std::vector<int> bandOfRow;
  alignas(64) std::atomic<bool> closed{true};
};

}  // namespace eng
