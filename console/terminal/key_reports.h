#pragma once
#include <string_view>

#include "console/terminal/terminal_family.h"

namespace console {

// How a terminal reports keys while they are read, and back again:
// keypad-transmit mode (the cursor keys and the keypad in application
// mode), then the two ways of telling every key apart that a terminal may
// know, xterm's modifyOtherKeys and the progressive keyboard protocol
// (ESC as CSI 27 u, so it needs no wait). A terminal ignores those it
// does not know; one that takes the protocol's requests for a cursor's
// restore is sent the rest alone.
constexpr std::string_view keyReports(bool on, TerminalFamily family) {
  if (family == TerminalFamily::NoKeyboardProtocol)
    return on ? "\x1b[?1h\x1b=\x1b[>4;1m" : "\x1b[>4m\x1b[?1l\x1b>";
  return on ? "\x1b[?1h\x1b=\x1b[>4;1m\x1b[>1u" : "\x1b[<u\x1b[>4m\x1b[?1l\x1b>";
}

}  // namespace console
