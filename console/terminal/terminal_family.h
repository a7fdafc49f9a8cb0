#pragma once
#include <cstdint>

namespace console {

// The few kinds of terminal whose differences matter here, told by TERM:
// which sequences their shifted function keys send, whether the terminal
// can take an escape sequence at all, and whether it takes the keyboard
// protocol's requests for a cursor move (terminology takes CSI > 1 u and
// CSI < u as the restore of a saved cursor). terminology is told by the
// TERMINOLOGY it sets (`terminology`, that variable's value, may be null),
// as its TERM names xterm.
enum class TerminalFamily : uint8_t { Other, Rxvt, Linux, Dumb, Terminology };

TerminalFamily familyOf(const char* term, const char* terminology = nullptr);

}  // namespace console
