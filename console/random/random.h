#pragma once
#include <cstdint>

// The console's own pseudo-random generator: a 32-bit linear congruential
// state, so every host draws the same numbers from the same seed.
void seedRandom(uint16_t seed);

namespace console {
inline uint32_t randomState = 1;
}

// Gives 0..32767: bits 16 to 30 of the next state.
inline int16_t drawRandom() {
  console::randomState = console::randomState * 22695477u + 1u;
  return static_cast<int16_t>((console::randomState >> 16) & 0x7FFF);
}
