#pragma once
#include <cstdint>

namespace console {

// The few kinds of terminal whose differences matter here, told by TERM:
// which sequences their shifted function keys send, whether the terminal
// can take an escape sequence at all, and whether it takes the keyboard
// protocol's requests (CSI > 1 u, CSI < u) for the restore of a saved
// cursor, as terminology and konsole do: those are not asked for the
// protocol. Their TERM names xterm, so they are told by what they set:
// `terminology` is TERMINOLOGY's value, `konsoleVersion` KONSOLE_VERSION's
// (null where not set).
enum class TerminalFamily : uint8_t { Other, Rxvt, Linux, Dumb, NoKeyboardProtocol };

TerminalFamily familyOf(const char* term, const char* terminology = nullptr,
                        const char* konsoleVersion = nullptr);

}  // namespace console
