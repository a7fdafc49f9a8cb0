#pragma once
#include <cstddef>
#include <cstdint>

#include "key_decoder.h"
#include "terminal_mode.h"

namespace console {

// Key codes from one input handle. From a terminal, keys are read in key
// mode (entered at the first read, left when this goes away) and decoded;
// from a pipe or a file each byte is one code. Once input is exhausted
// every read gives 27, the code of ESC.
class Keyboard {
 public:
  static constexpr int16_t kEndOfInput = 27;

  // `escapeWaitMs`: how long a lone ESC waits for the rest of a sequence.
  explicit Keyboard(int fd, int escapeWaitMs = KeyDecoder::kEscapeWaitMs);
  int16_t next();

 private:
  int16_t nextFromTerminal();
  int16_t nextFromStream();
  bool refill();
  bool byteWithin(int ms);

  int fd_;
  bool terminal_;
  bool ended_ = false;
  TerminalMode mode_;
  bool inKeyMode_ = false;
  KeyDecoder decoder_;
  std::size_t position_ = 0, length_ = 0;
  uint8_t buffer_[512];
};

// Standard input's keyboard.
Keyboard& standardKeyboard();

}  // namespace console
