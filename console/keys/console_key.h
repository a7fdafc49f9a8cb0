#pragma once
#include <cstdint>

namespace console {

// One key press as a console reports it: the Windows console's key
// events carry the keyboard's own scan code, the modifiers held and the
// character the key types (0 for none), so nothing is decoded from a byte
// stream. The modifier bits are numbered as that console numbers them.
struct ConsoleKey {
  enum : uint32_t {
    kRightAlt = 0x01, kLeftAlt = 0x02, kRightCtrl = 0x04, kLeftCtrl = 0x08, kShift = 0x10,
    kEnhanced = 0x100,  // a key of the keyboard's extended set: keypad Enter and /
  };
  uint16_t virtualKey;  // the console's name of the key; tells modifier keys
  uint8_t scanCode;
  uint16_t character;  // UTF-16; 0 for a key that types none
  uint32_t modifiers;
};

// The codes getch gives for `key` into `codes`, and how many: one for a
// character (its Latin-1 code, '?' beyond U+00FF); two, 0 and the code of
// the key table, for a key without one, for Alt with a key that types a
// character of the PC keyboard's rows (or Enter, Tab, Backspace, ESC), for
// Ctrl and Alt with Tab and the keypad's operators, and for Ctrl+2;
// none for a modifier key alone or a key that names nothing. AltGr, which
// the console reports as right Alt with left Ctrl, types characters and is
// neither Alt nor Ctrl.
int codesOfConsoleKey(const ConsoleKey& key, int16_t codes[2]);

// Whether `character` is the second half of a character beyond U+FFFF
// whose first half the key event before carried (`before`): the console
// sends such a character as two events, and the pair is one character,
// one code. A half that comes alone is a character of its own.
constexpr bool secondHalfOf(uint16_t before, uint16_t character) {
  return before >= 0xD800 && before <= 0xDBFF && character >= 0xDC00 && character <= 0xDFFF;
}

}  // namespace console
