#pragma once
#include <cstdint>

#include "console/keys/framer.h"
#include "console/terminal/terminal_family.h"

namespace console {

// Turns what a terminal sends for keys into key codes: an ordinary byte is
// its own code; a cursor or function key, or Alt with a character key,
// gives 0 and then its PC scan code. On a UTF-8 terminal one character
// gives one code: its own up to 255, '?' beyond.
//
// The bytes are framed once (framer.h): what names no key is swallowed
// whole, so its bytes never reach the program as stray keys; each sequence
// framed is mapped to the codes of its key (key_map.h). Keys that a
// terminal reports by their own codes, as the keyboard protocols have it,
// give the codes of the same keys on a PC keyboard: ESC so reported is
// read at once, with no wait for what may follow.
//
// The terminal's erase character, DEL or Ctrl+H as its settings name it,
// is what its Backspace key sends: it reads as Backspace, 8, and the other
// of the two as Ctrl+Backspace, 127. With no erase given each is itself.
//
// It does no I/O and keeps no clock: the reader feeds it bytes and tells it
// when no byte has come for a while, which is how a lone ESC is told from
// the start of a sequence; a sequence cut short that way is read as the
// keys it was typed with.
class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8 = false, TerminalFamily family = TerminalFamily::Other,
                      uint8_t erase = 0)
      : framer_(utf8), family_(family), erase_(erase == 8 || erase == 127 ? erase : 0) {}

  void feed(uint8_t byte) {
    framer_.feed(byte);
    collect();
  }
  // No byte has come for as long as a sequence's bytes may be apart: what
  // is held is settled as typed. How long that is, is the reader's.
  void quiet() {
    framer_.quiet();
    collect();
  }
  // Holding the start of a sequence or of a character that a quiet spell
  // would settle.
  bool holding() const { return framer_.holding(); }
  bool ready() const { return head_ != tail_; }
  int16_t take();

  // What is held at most of one sequence; the rest of a longer one is
  // skipped.
  static constexpr int kHeldMax = Framer::kHeldMax;

 private:
  static constexpr int kQueueSize = 2 * kHeldMax + 8;

  // The codes of the frames the framer has made.
  void collect();
  void emit(int16_t code);

  Framer framer_;
  TerminalFamily family_;
  uint8_t erase_;  // 8 or 127; 0 for none
  int16_t queue_[kQueueSize];
  int head_ = 0, tail_ = 0;
};

}  // namespace console
