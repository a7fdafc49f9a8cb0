/*
 * Pins the generator's sequence for two seeds, reseeding before each run of draws.
 */
#include "console/random/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int16_t> draws(uint16_t seed, int count) {
  seedRandom(seed);
  std::vector<int16_t> out;
  for (int i = 0; i < count; ++i) out.push_back(drawRandom());
  return out;
}

TEST(Generator, SeedOneGivesItsKnownSequence) {
  EXPECT_EQ(draws(1, 5), (std::vector<int16_t>{346, 130, 10982, 1090, 11656}));
}

// State 0 steps to 0 * 22695477 + 1 = 1, which is seed one's start.
TEST(Generator, SeedZeroFirstGivesZeroThenFollowsSeedOne) {
  EXPECT_EQ(draws(0, 6), (std::vector<int16_t>{0, 346, 130, 10982, 1090, 11656}));
}

}  // namespace
