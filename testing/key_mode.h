#pragma once
// What a program sends its terminal when it starts reading keys, and when
// it stops: keypad-transmit mode, then xterm's modifyOtherKeys, then the
// progressive keyboard protocol; undone in the other order.
#include <string>

namespace suite {

inline const std::string kKeyModeOn = "\x1b[?1h\x1b=\x1b[>4;1m\x1b[>1u";
inline const std::string kKeyModeOff = "\x1b[<u\x1b[>4m\x1b[?1l\x1b>";

}  // namespace suite
