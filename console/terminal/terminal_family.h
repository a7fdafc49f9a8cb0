#pragma once
#include <cstdint>

namespace console {

// The few kinds of terminal whose differences matter here, told by TERM:
// which sequences their shifted function keys send, and whether the
// terminal can take an escape sequence at all.
enum class TerminalFamily : uint8_t { Other, Rxvt, Linux, Dumb };

TerminalFamily familyOf(const char* term);

}  // namespace console
