#pragma once
#include <cstdint>

namespace console {

// Turns what a terminal sends for keys into key codes: an ordinary byte is
// its own code; a cursor or function key gives 0 and then its PC scan code.
// It does no I/O and keeps no clock: the reader feeds it bytes and tells it
// when no byte has come for a while, which is how a lone ESC is told from
// the start of a sequence.
class KeyDecoder {
 public:
  static constexpr int kEscapeWaitMs = 50;

  void feed(uint8_t byte);
  // No byte has come for `ms` milliseconds.
  void quiet(int ms);
  // Holding the start of a sequence that a quiet spell would settle.
  bool holding() const { return heldLength_ > 0; }
  bool ready() const { return head_ != tail_; }
  int16_t take();

 private:
  enum class Shape { Incomplete, Complete, Broken };
  static constexpr int kHeldMax = 32;
  static constexpr int kQueueSize = 64;

  Shape shape() const;
  void settleSequence();
  void releaseHeld(int count);
  void emit(int16_t code);

  uint8_t held_[kHeldMax];
  int heldLength_ = 0;
  int16_t queue_[kQueueSize];
  int head_ = 0, tail_ = 0;
};

}  // namespace console
