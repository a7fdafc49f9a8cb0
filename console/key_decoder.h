#pragma once
#include <cstdint>

namespace console {

// Turns what a terminal sends for keys into key codes: an ordinary byte is
// its own code; a cursor or function key, or Alt with a character key,
// gives 0 and then its PC scan code. On a UTF-8 terminal one character
// gives one code: its own up to 255, '?' beyond.
// It does no I/O and keeps no clock: the reader feeds it bytes and tells it
// when no byte has come for a while, which is how a lone ESC is told from
// the start of a sequence.
class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8 = false) : utf8_(utf8) {}

  void feed(uint8_t byte);
  // No byte has come for as long as a sequence's bytes may be apart: what
  // is held is typed as it stands. How long that is, is the reader's.
  void quiet();
  // Holding the start of a sequence or of a character that a quiet spell
  // would settle.
  bool holding() const { return heldLength_ > 0; }
  bool ready() const { return head_ != tail_; }
  int16_t take();

 private:
  enum class Shape { Incomplete, Complete, Broken };
  static constexpr int kHeldMax = 32;
  static constexpr int kQueueSize = 64;

  void feedEscape(uint8_t byte);
  void feedUtf8(uint8_t byte);
  Shape escapeShape() const;
  Shape utf8Shape() const;
  void settleSequence();
  void settleCharacter();
  void releaseHeld(int count);
  void emit(int16_t code);

  bool utf8_;
  bool alt_ = false;  // an ESC before the held sequence: Alt with that key
  uint8_t held_[kHeldMax];
  int heldLength_ = 0;
  int16_t queue_[kQueueSize];
  int head_ = 0, tail_ = 0;
};

}  // namespace console
