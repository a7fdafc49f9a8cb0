#pragma once
#include <cstdint>

#include "console/keys/frame.h"
#include "console/keys/modifiers.h"
#include "console/terminal/terminal_family.h"

namespace console {

// A sequence a terminal sends for a key: by its introducer, its final
// byte and, for a numbered key (ESC [ 15 ~), its number (0 for none); the
// key's codes, the modifiers the sequence carries in itself (rxvt's ESC [
// a is Shift+Up), and the family of terminals it names the key in.
struct KeySequence {
  Introducer introducer;
  uint8_t final;
  uint8_t number;
  KeyScan key;
  Modifiers implied;
  TerminalFamily family;
};

// The key a sequence names; a row for the terminal's own family goes
// before one for every family. Null when no key is known by it.
const KeySequence* findKey(Introducer introducer, uint8_t final, uint32_t number,
                           TerminalFamily family = TerminalFamily::Other);

// The character a keypad key gives when the terminal sends it as ESC O and
// a final byte (application keypad mode: ESC O p is 0, ESC O M is Enter);
// 0 for a final that names no keypad character.
uint8_t keypadCharacter(uint8_t final);

// The modifier that rxvt marks in the final byte of a numbered key's
// sequence instead of in a parameter (ESC [ 3 $ is Shift+Delete), as
// xterm numbers them: 2 Shift, 5 Ctrl, 6 both. 0 for a byte that marks
// none.
int modifierOfFinal(char final);

// The key a PC keyboard's own scan code names, as a console's key events
// carry it: 0x3B is F1, 0x48 Up. Null for a key that gives a character.
const KeyScan* keyOfScanCode(uint8_t scanCode);

// The scan code of Alt with the key that types `character` (Alt+A gives
// 30, Alt+; 39, Alt+Enter 28, Alt+Backspace 14 from DEL or Ctrl+H, Alt+ESC
// 1), as a terminal sends it: ESC and the character. 0 when it has none.
uint8_t altScanFor(uint8_t character);

// What a key gives a program: one code, or 0 and a scan code (`code` 0).
// Nothing when both are 0.
struct KeyCode {
  uint8_t code, scan;
  bool none() const { return code == 0 && scan == 0; }
};

// The keypad's operators and Enter, which Ctrl and Alt make keys of their
// own. `key` is the character the keypad key types ('\r' for Enter).
struct KeypadOperator {
  char key;
  uint8_t ctrl, alt;  // scan codes; 0: as the character's key
};
const KeypadOperator* keypadOperator(char key);

// A key as the keyboard protocols report it: by its own code (ESC 27,
// Enter 13, Tab 9, Backspace 127, a character key by the character it
// types unshifted, the keypad's keys by the private-use codes 57399 and
// up) with xterm's modifier parameter (1 none, then 1 + the bits Shift 1,
// Alt 2, Ctrl 4; Caps and Num Lock, 64 and 128, count for nothing).
// Ctrl goes before Alt, and Alt before Shift. Nothing for a key the PC
// keyboard gives no code (the protocol's other private-use codes: F13 and
// up, Menu, Pause, the media keys), or with a modifier it does not have.
KeyCode reportedKey(uint32_t code, int modifier);

}  // namespace console
