// The one source of random numbers for the whole game. By default a fast generator seeded from
// the operating system (unpredictable, like the C library's arc4random); seed() makes runs
// repeatable, and setSource() lets a test supply its own numbers.
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

class Random {
 public:
  static Random* getInstance();

  // A uniformly distributed 32-bit value.
  uint32_t next32();
  // Restarts the built-in generator from a fixed seed (and drops any injected source).
  void seed(uint64_t value);
  // Reseeds the built-in generator from the operating system.
  void seedFromSystem();
  // Every draw comes from this function while it is set; an empty function restores the generator.
  void setSource(std::function<uint32_t()> source);

 private:
  Random();
  uint64_t nextRaw();

  uint64_t state[4] = {};
  std::function<uint32_t()> injected;
};

}  // namespace eng
