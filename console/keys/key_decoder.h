#pragma once
#include <cstdint>

#include "console/terminal/terminal_family.h"

namespace console {

struct KeyCode;

// Turns what a terminal sends for keys into key codes: an ordinary byte is
// its own code; a cursor or function key, or Alt with a character key,
// gives 0 and then its PC scan code. On a UTF-8 terminal one character
// gives one code: its own up to 255, '?' beyond.
//
// What else a terminal sends follows the standard grammar of control
// strings and is swallowed whole when it names no key: a CSI (ESC [, or
// the 8-bit CSI where the terminal is not UTF-8) with any number of
// parameter and intermediate bytes up to its final byte; OSC, DCS, APC, PM
// and SOS strings up to BEL or ST (ESC \); mouse reports. Memory is
// bounded whatever their length: past a cap the rest is skipped.
//
// Keys that a terminal reports by their own codes, as the keyboard
// protocols have it (CSI code ; modifier u, and xterm's CSI 27 ; modifier
// ; code ~), give the codes of the same keys on a PC keyboard: ESC so
// reported is read at once, with no wait for what may follow.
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
      : utf8_(utf8), family_(family), erase_(erase == 8 || erase == 127 ? erase : 0) {}

  void feed(uint8_t byte);
  // No byte has come for as long as a sequence's bytes may be apart: what
  // is held is settled as typed. How long that is, is the reader's.
  void quiet();
  // Holding the start of a sequence or of a character that a quiet spell
  // would settle.
  bool holding() const { return state_ != State::Ground; }
  bool ready() const { return head_ != tail_; }
  int16_t take();

  // What is held at most of one sequence; the rest of a longer one is
  // skipped.
  static constexpr int kHeldMax = 64;

 private:
  enum class State : uint8_t {
    Ground,
    Escape,        // ESC
    EscapeEscape,  // ESC ESC: the ESC key, or Alt with a sequence
    Csi,           // ESC [ and its parameter and intermediate bytes
    LinuxFunction, // ESC [ [: the Linux console's F1..F5
    CsiO,          // ESC [ O: a focus lost, or terminology's modified F1..F4
    Ss3,           // ESC O and a modifier's digits
    Mouse,         // ESC [ M and its three coordinates
    String,        // OSC, DCS, APC, PM or SOS, to BEL or ST
    StringEscape,  // an ESC inside one: ST if a backslash follows
    Utf8,          // a character's first bytes
  };
  static constexpr int kQueueSize = 2 * kHeldMax + 8;

  // One function for each state a byte can meet: each takes the byte, or
  // hands it back by returning false once it has ended its sequence early,
  // and the byte then starts afresh.
  bool takes(uint8_t byte);
  bool ground(uint8_t byte);
  bool escape(uint8_t byte);
  bool escapeEscape(uint8_t byte);
  bool csi(uint8_t byte);
  bool csiO(uint8_t byte);
  bool focusLost();
  bool ss3(uint8_t byte);
  bool finalByte(uint8_t byte);
  bool mouse(uint8_t byte);
  bool string(uint8_t byte);
  bool stringEscape(uint8_t byte);
  bool utf8(uint8_t byte);

  bool hold(uint8_t byte);
  bool enter(State state, uint8_t byte) {
    state_ = state;
    return hold(byte);
  }
  bool breakOff();
  bool settleSequence();
  bool settleCharacter();
  bool swallow();
  bool releaseHeld(int count);
  void emit(int16_t code);
  void emitAltWith(uint8_t character);
  void emitKey(const KeyCode& key);

  bool utf8_;
  TerminalFamily family_;
  uint8_t erase_;  // 8 or 127; 0 for none
  State state_ = State::Ground;
  bool alt_ = false;          // an ESC before the held sequence: Alt with that key
  bool intermediates_ = false;  // a CSI past its parameters
  bool skipped_ = false;      // the held sequence outgrew the cap
  uint8_t mouseLeft_ = 0;     // coordinates a mouse report still has to come
  uint8_t mouseTail_ = 0;     // continuation bytes of the coordinate under way
  uint8_t held_[kHeldMax];
  int heldLength_ = 0;
  int16_t queue_[kQueueSize];
  int head_ = 0, tail_ = 0;
};

}  // namespace console
