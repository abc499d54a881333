// Room for runs of items, each run in one stretch that stays where it is until the store is
// cleared, so that other threads may read a run through its pointer while more are added. Filled
// and cleared by one thread; runs go one after another in blocks kept from use to use, and a run
// longer than a block gets a block of its own, freed at the clear.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

template <typename T, size_t BLOCK = 16384>
class StableRuns {
 public:
  // A stretch of n items to fill.
  T* take(size_t n) {
    if (n > BLOCK) {
      outsized.push_back(Outsized{std::make_unique<T[]>(n), n});
      return outsized.back().items.get();
    }
    if (blocks.empty() || used + n > BLOCK) {
      if (!blocks.empty() || used > 0) ++current;
      if (current == blocks.size()) blocks.push_back(std::make_unique<T[]>(BLOCK));
      used = 0;
    }
    T* run = blocks[current].get() + used;
    used += n;
    return run;
  }

  void clear() {
    current = 0;
    used = 0;
    outsized.clear();
  }

  // Calls stretch(first, bytes) for each stretch in use.
  template <typename Stretch>
  void forEachUsed(Stretch&& stretch) const {
    for (size_t b = 0; b < blocks.size() && b <= current; ++b)
      stretch(blocks[b].get(), (b < current ? BLOCK : used) * sizeof(T));
    for (const Outsized& o : outsized) stretch(o.items.get(), o.count * sizeof(T));
  }

 private:
  struct Outsized {
    std::unique_ptr<T[]> items;
    size_t count;
  };
  std::vector<std::unique_ptr<T[]>> blocks;
  size_t current = 0, used = 0;
  std::vector<Outsized> outsized;
};

}  // namespace eng
