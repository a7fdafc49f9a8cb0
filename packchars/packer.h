#pragma once
#include <cstdint>

// (code of *ch1) x 256 + (code of *ch2), each code taken as 0..255.
uint16_t packCharacters(const uint8_t* ch1, const uint8_t* ch2);

// Reads two keys and shows their codes and the packed number; gives the
// exit status.
int runPacker();
