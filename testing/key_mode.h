#pragma once
// What a program sends its terminal when it starts reading keys, and when
// it stops: keypad-transmit mode, then xterm's modifyOtherKeys, then the
// progressive keyboard protocol; undone in the other order.
#include <string>

namespace suite {

inline const std::string kKeyModeOn = "\x1b[?1h\x1b=\x1b[>4;1m\x1b[>1u";
inline const std::string kKeyModeOff = "\x1b[<u\x1b[>4m\x1b[?1l\x1b>";

// Whether each request for key reports in `transcript`, what a program
// sent its terminal, has exactly one undo, in order: no request while
// they are on, no undo while they are off, and none on at the end. Gives
// "" when so, else where it is not; counts the requests in `requests`.
inline std::string unevenKeyReports(const std::string& transcript, int* requests = nullptr) {
  int on = 0, asked = 0;
  for (std::size_t at = 0; at < transcript.size(); ++at) {
    if (transcript.compare(at, kKeyModeOn.size(), kKeyModeOn) == 0) {
      if (on++) return "a second request at byte " + std::to_string(at);
      ++asked;
    } else if (transcript.compare(at, kKeyModeOff.size(), kKeyModeOff) == 0) {
      if (!on--) return "an undo with none asked for at byte " + std::to_string(at);
    }
  }
  if (requests) *requests = asked;
  return on ? "the key reports left on" : "";
}

}  // namespace suite
