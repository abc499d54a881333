// A list that grows on one thread while other threads read it: its items never move once added,
// so a reader may use every item below a length it was told, as long as that length was handed
// over with release and acquire (the list itself does no handing over). Items live in chunks of
// 2^CHUNK_BITS that are kept from one use to the next; the table of chunks is made once, at its
// full size, so that adding a chunk never moves what a reader looks up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace eng {

template <typename T, int CHUNK_BITS = 12>
class StableList {
 public:
  static constexpr size_t CHUNK = size_t{1} << CHUNK_BITS;
  static constexpr size_t MAX_CHUNKS = 4096;
  static constexpr size_t CAPACITY = CHUNK * MAX_CHUNKS;

  StableList() : chunks(std::make_unique<std::unique_ptr<T[]>[]>(MAX_CHUNKS)) {}

  size_t size() const { return count; }
  bool empty() const { return count == 0; }
  bool isFull() const { return count == CAPACITY; }
  // Item i, below a length this thread was told.
  const T& operator[](size_t i) const { return chunks[i >> CHUNK_BITS][i & (CHUNK - 1)]; }
  T& operator[](size_t i) { return chunks[i >> CHUNK_BITS][i & (CHUNK - 1)]; }

  // Adds an item at the end, unless the list is full (the caller checks isFull first).
  void push(const T& item) {
    if (isFull()) return;
    std::unique_ptr<T[]>& chunk = chunks[count >> CHUNK_BITS];
    if (!chunk) chunk = std::make_unique<T[]>(CHUNK);
    chunk[count & (CHUNK - 1)] = item;
    ++count;
  }
  // Forgets the items, keeping their room.
  void clear() { count = 0; }

  // Calls piece(first, n) for the items from..to-1, one chunk's stretch at a time.
  template <typename Piece>
  void forEachPiece(size_t from, size_t to, Piece&& piece) const {
    while (from < to) {
      const size_t inChunk = from & (CHUNK - 1);
      const size_t n = to - from < CHUNK - inChunk ? to - from : CHUNK - inChunk;
      piece(&chunks[from >> CHUNK_BITS][inChunk], n);
      from += n;
    }
  }

 private:
  std::unique_ptr<std::unique_ptr<T[]>[]> chunks;
  // Changed at every item, by the one thread that adds them: a line of its own, away from the
  // table that readers look up.
  alignas(64) size_t count = 0;
};

}  // namespace eng
