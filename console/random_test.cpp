/*
 * Checks the draws against fixed sequences and their range, reseeding for each run.
 */
#include "console/random.h"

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

// Seed zero spends one draw reaching seed one's state, so its sequence is one longer.
TEST(Generator, SeedZeroFirstGivesZeroThenFollowsSeedOne) {
  EXPECT_EQ(draws(0, 6), (std::vector<int16_t>{0, 346, 130, 10982, 1090, 11656}));
}

// 65535 is the largest seed the parameter can hold.
TEST(Generator, DrawsStayWithinFifteenBits) {
  for (uint16_t seed : {uint16_t{7}, uint16_t{65535}})
    for (int16_t d : draws(seed, 10000)) ASSERT_TRUE(d >= 0 && d <= 32767) << d;
}

}  // namespace
