#pragma once
#include <cstddef>
#include <cstdint>

#include "console/input/byte_source.h"
#include "console/keys/key_decoder.h"

namespace console {

// Key codes from a byte source. From a terminal (`decode`), keys are read
// in key mode and decoded; from a pipe or a file each byte is one code.
// Once input is exhausted every read gives 27, the code of ESC.
class Keyboard {
 public:
  static constexpr int16_t kEndOfInput = 27;
  // How long a lone ESC waits for the rest of a sequence.
  static constexpr int kEscapeWaitMs = 50;

  // `decoder`: for the terminal the keys come from.
  Keyboard(ByteSource& source, bool decode, KeyDecoder decoder = KeyDecoder(),
           int escapeWaitMs = kEscapeWaitMs)
      : source_(source), decode_(decode), escapeWaitMs_(escapeWaitMs), decoder_(decoder) {}
  int16_t next();

 private:
  int16_t nextKey();
  int16_t nextByte();
  bool refill();

  ByteSource& source_;
  bool decode_;
  int escapeWaitMs_;
  bool ended_ = false;
  KeyDecoder decoder_;
  std::size_t position_ = 0, length_ = 0;
  uint8_t buffer_[512];
};

}  // namespace console
