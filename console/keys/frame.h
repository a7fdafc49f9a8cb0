#pragma once
#include <cstdint>

namespace console {

// What opens a sequence a terminal sends.
enum class Introducer : uint8_t {
  Escape,         // ESC and one byte: that key with Alt
  Csi,            // ESC [, or the 8-bit CSI
  Ss3,            // ESC O
  LinuxFunction,  // ESC [ [: the Linux console's F1..F5
  CsiO,           // ESC [ O and a digit: terminology's F1..F4 with a modifier
};

// One thing a terminal sent, framed once: a byte typed as it came, a
// character, or a whole sequence.
struct Frame {
  enum class Kind : uint8_t {
    Typed,      // a byte of a sequence cut short, as it came
    Character,  // a byte, or on a UTF-8 terminal a character's code point
    Sequence,
  };
  static constexpr int kMostParameters = 3;
  static constexpr uint32_t kLeftOut = UINT32_MAX;  // a parameter left out, as in ESC [ ; 5 A

  Kind kind = Kind::Typed;
  uint32_t character = 0;  // Typed and Character
  // A sequence: its introducer and final byte, an ESC before it (ESC ESC
  // [ A is Alt+Up), the first intermediate byte (0 for none), and its
  // parameters: `numeric` when each is a number (or left out) and there
  // are at most kMostParameters, with no private marker, no sub-parameter
  // and no intermediate.
  Introducer introducer = Introducer::Escape;
  uint8_t final = 0;
  bool alt = false;
  uint8_t intermediate = 0;
  bool numeric = true;
  uint8_t count = 0;
  uint32_t parameters[kMostParameters] = {};
};

}  // namespace console
