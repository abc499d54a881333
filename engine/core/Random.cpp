/*
 * Supplies 32-bit random numbers, either from an injected function or from a built-in generator
 * with four 64-bit words of state. Construction seeds that state, so the first draw needs no
 * setup.
 */
#include "engine/core/Random.h"

#include <sys/random.h>

#include <chrono>

namespace eng {

namespace {

uint64_t splitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// k must lie between 1 and 63, because shifting a 64-bit value by 64 is undefined.
uint64_t rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

Random* Random::getInstance() {
  static Random instance;
  return &instance;
}

Random::Random() {
  seedFromSystem();
}

void Random::seed(uint64_t value) {
  injected = nullptr;
  uint64_t x = value;
  // splitMix advances x on each call, so even seed 0 gives four different words. The generator
  // must not start with all words zero, as it would then return only zeros.
  for (uint64_t& word : state) word = splitMix(x);
}

void Random::seedFromSystem() {
  uint64_t value = 0;
  // A failed or short read falls back to the clock, so seeding always completes.
  if (::getrandom(&value, sizeof value, 0) != static_cast<ssize_t>(sizeof value)) {
    value = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  }
  seed(value);
}

void Random::setSource(std::function<uint32_t()> source) {
  injected = std::move(source);
}

// xoshiro256**: small state, good statistical quality, far faster than a system call per draw.
uint64_t Random::nextRaw() {
  uint64_t result = rotl(state[1] * 5, 7) * 9;
  uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = rotl(state[3], 45);
  return result;
}

uint32_t Random::next32() {
  if (injected) return injected();
  // Keeps the upper half of the 64-bit result.
  return static_cast<uint32_t>(nextRaw() >> 32);
}

}  // namespace eng
