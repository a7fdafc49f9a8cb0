#pragma once
#include <cstdint>

#include "console/input/latin1.h"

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

// A console's key events, pressed and let go in the order they come,
// turned into getch's codes: each press gives its codes (above), but what
// a user types in more than one event is one character:
// - a character beyond U+FFFF, in two halves, is one code (latin1.h);
// - Alt held with the keypad's digits types the character whose number
//   they make: the digits give nothing, and Alt let go carries the
//   character, which gives its code. Where Alt is let go with none, the
//   keypad's keys give their own codes then, in order, as Alt with a
//   keypad key does on a console that makes no characters of them.
// Events pushed in, codes pulled out, as the key decoder does with bytes:
// no I/O, no clock.
class ConsoleKeyEvents {
 public:
  // `key` pressed (`down`), `repeats` times as a key held down repeats,
  // or let go. Codes past what the queue holds are dropped.
  void push(const ConsoleKey& key, bool down, uint16_t repeats = 1);
  bool empty() const { return head_ == tail_; }
  // The next code; only when not empty.
  int16_t next() { return queue_[head_++ % kQueued]; }

 private:
  static constexpr unsigned kQueued = 64, kHeldKeys = 8;
  void give(const int16_t* codes, int n);
  void giveHeld();

  int16_t queue_[kQueued] = {};
  unsigned head_ = 0, tail_ = 0;
  int16_t held_[2 * kHeldKeys] = {};  // the codes of keypad keys pressed with Alt
  int heldCount_ = 0;
  uint16_t lastCharacter_ = 0;  // of the last key pressed
};

}  // namespace console
