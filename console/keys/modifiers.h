#pragma once
#include <cstdint>

namespace console {

// The modifiers held with a key.
struct Modifiers {
  bool shift = false, alt = false, ctrl = false;

  // From xterm's modifier parameter: 1, and the bits Shift 1, Alt 2,
  // Ctrl 4 added; others count for nothing here.
  static constexpr Modifiers ofParameter(uint32_t parameter) {
    const uint32_t bits = parameter - 1;
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
  }
  constexpr Modifiers operator|(Modifiers other) const {
    return {shift || other.shift, alt || other.alt, ctrl || other.ctrl};
  }
};

// The scan codes a PC keyboard gives for one key, plain and with a
// modifier. A key with several gives one code, by the PC's one rule:
// Ctrl over Alt over Shift.
struct KeyScan {
  uint8_t plain, shift, ctrl, alt;

  constexpr uint8_t with(Modifiers held) const {
    return held.ctrl ? ctrl : held.alt ? alt : held.shift ? shift : plain;
  }
};

}  // namespace console
