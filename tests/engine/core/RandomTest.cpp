/*
 * Checks that the shared Random repeats for a given seed, accepts a source from outside and
 * spreads its draws evenly. Both tests end with seedFromSystem, so no fixed seed carries over.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

std::vector<uint32_t> draw(eng::Random* random, int count) {
  std::vector<uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(random->next32());
  return values;
}

TEST(Random, SeedRepeatsAndSourceInjects) {
  eng::Random* random = eng::Random::getInstance();
  random->seed(42);
  std::vector<uint32_t> first = draw(random, 100);
  random->seed(42);
  EXPECT_EQ(draw(random, 100), first);
  random->seed(43);
  EXPECT_NE(draw(random, 100), first);

  uint32_t next = 10;
  random->setSource([&] { return next++; });
  EXPECT_EQ(draw(random, 3), (std::vector<uint32_t>{10, 11, 12}));
  // The source refers to the local variable next, so it must be removed before the test returns;
  // the generator then takes over again.
  random->setSource(nullptr);
  random->seed(42);
  EXPECT_EQ(draw(random, 100), first);
  random->seedFromSystem();
}

TEST(Random, DrawsCoverTheWholeRangeEvenly) {
  eng::Random* random = eng::Random::getInstance();
  random->seed(7);
  const int kDraws = 64000;
  int buckets[16] = {};
  std::set<uint32_t> distinct;
  uint32_t orBits = 0;
  for (int i = 0; i < kDraws; ++i) {
    uint32_t value = random->next32();
    // The top four bits choose one of 16 buckets: about 4000 draws each, give or take 400.
    ++buckets[value >> 28];
    distinct.insert(value);
    orBits |= value;
  }
  for (int count : buckets) EXPECT_NEAR(count, kDraws / 16, kDraws / 16 / 10);
  EXPECT_GT(distinct.size(), static_cast<size_t>(kDraws - 10));
  // Each of the 32 bits was set at least once.
  EXPECT_EQ(orBits, 0xFFFFFFFFu);
  random->seedFromSystem();
}

}  // namespace
