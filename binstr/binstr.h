#pragma once
#include <cstdint>

// Binary digit strings: NUL-terminated '0' and '1' characters, most
// significant digit first, in the caller's buffer of 17 characters.
constexpr int16_t kBinStrSize = 17;

// Writes the shortest binary digit string of *decValue (the single digit 0
// for 0) into tmpStr; *decValue is read once and left unchanged.
void DecToBin(const uint16_t* decValue, char* tmpStr);

// Pads targetStr on the left with '0' to strSize characters; a string that
// long or longer, or a negative width, leaves it as it is, and then nothing
// is allocated. When the work buffer cannot be had, says so and ends the
// program with status 1.
void leadingZero(char* targetStr, int16_t strSize);
