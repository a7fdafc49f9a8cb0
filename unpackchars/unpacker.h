#pragma once
#include <cstdint>

// Splits *packedInt into its high byte (*ch1) and low byte (*ch2).
void unpackCharacters(const uint16_t* packedInt, uint8_t* ch1, uint8_t* ch2);

// Reads one number and shows it in binary and as its two characters;
// gives the exit status.
int runUnpacker();
