// Prints the seed whose deal takes the most draws from the generator, and
// that count: tools/measure runs dealhand at that seed, where a short run's
// work is largest.
#include <cstdio>

#include "console/random/random.h"
#include "dealhand/cards.h"

namespace {

// The draws one deal takes from `seed`: the generator's steps from the
// seed to the state the shuffle and the deal leave.
unsigned drawsOfDeal(uint16_t seed) {
  int16_t deck[kSuits][kFaces] = {};
  tHand hand[kHandSize] = {};
  seedRandom(seed);
  shuffle(deck);
  deal(deck, suit, face, hand);
  const uint32_t end = console::randomState;
  seedRandom(seed);
  unsigned draws = 0;
  for (; console::randomState != end; ++draws) drawRandom();
  return draws;
}

}  // namespace

int main() {
  unsigned most = 0;
  uint16_t mostSeed = 0;
  for (unsigned seed = 0; seed <= 0xFFFF; ++seed) {
    const unsigned draws = drawsOfDeal(static_cast<uint16_t>(seed));
    if (draws > most) {
      most = draws;
      mostSeed = static_cast<uint16_t>(seed);
    }
  }
  std::printf("%u %u\n", mostSeed, most);
  return 0;
}
