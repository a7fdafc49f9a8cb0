#pragma once
#include <cstdint>
#include <string_view>

#include "console/terminal/terminal_family.h"

namespace console {

// The scan codes a PC keyboard gives for one key, plain and with a modifier.
struct KeyScan {
  uint8_t plain, shift, ctrl, alt;
};

// The key that a terminal's escape sequence names. `base` is the sequence
// after its ESC with any modifier parameter taken out: "[A", "OP", "[15~".
// A few sequences name a key only in one family of terminals. Null when no
// key is known by it.
const KeyScan* findKey(std::string_view base, TerminalFamily family = TerminalFamily::Other);

// The character a keypad key gives when the terminal sends it as a
// sequence (application keypad mode: ESC O p is 0, ESC O M is Enter).
// 0 when `base` names no keypad character.
uint8_t keypadCharacter(std::string_view base);

// The modifier that rxvt marks in the final byte of a numbered key's
// sequence instead of in a parameter (ESC [ 3 $ is Shift+Delete), as
// xterm numbers them: 2 Shift, 5 Ctrl, 6 both. 0 for a byte that marks
// none.
int modifierOfFinal(char final);

// The key a PC keyboard's own scan code names, as a console's key events
// carry it: 0x3B is F1, 0x48 Up. Null for a key that gives a character.
const KeyScan* keyOfScanCode(uint8_t scanCode);

// The scan code of Alt with a character key (Alt+A gives 30), as the
// terminal sends it: ESC and the character. 0 when it has none.
uint8_t altScanFor(uint8_t character);

}  // namespace console
