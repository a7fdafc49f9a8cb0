/*
 * Restarts the sequence drawRandom continues, whatever was drawn before.
 */
#include "console/random/random.h"

void seedRandom(uint16_t seed) { console::randomState = seed; }
