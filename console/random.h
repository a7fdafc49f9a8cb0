#pragma once
#include <cstdint>

// The console's own pseudo-random generator: a 32-bit linear congruential
// state, so every host draws the same numbers from the same seed.
void seedRandom(uint16_t seed);

// Gives 0..32767.
int16_t drawRandom();
