#pragma once
#include <cstdint>

namespace console {

// The next key code from standard input, as getch gives it; the host's
// folder, posix/ or windows/, says where keys come from.
int16_t nextStandardKey();

}  // namespace console
