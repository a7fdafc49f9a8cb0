#include "random.h"

namespace {
uint32_t state = 1;
}

void seedRandom(uint16_t seed) { state = seed; }

int16_t drawRandom() {
  state = state * 22695477u + 1u;
  return static_cast<int16_t>((state >> 16) & 0x7FFFu);
}
