#pragma once
#include <cstdint>

namespace console {

// The next key code from standard input, as getch gives it; the host's
// folder, posix/ or windows/, says where keys come from.
int16_t nextStandardKey();
// Whether nextStandardKey gives a code within `ms` milliseconds (a key, or
// the end of the input), and whether the input has ended (keyboard.h).
bool standardKeyWithin(int ms);
bool standardInputEnded();

}  // namespace console
