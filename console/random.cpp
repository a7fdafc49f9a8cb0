/*
 * Replaces the generator's whole 32-bit state with the 16-bit seed.
 */
#include "random.h"

void seedRandom(uint16_t seed) { console::randomState = seed; }
