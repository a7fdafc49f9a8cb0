#pragma once
#include <cstdint>

#include "console/input/input_stream.h"
#include "console/keys/key_decoder.h"

namespace console {

// Key codes from a program's input. From a terminal (`decode`), keys are
// read in key mode and decoded; from a pipe or a file each byte is one
// code. Once input is exhausted every read gives 27, the code of ESC. The
// input is shared with the formatted reads: a key read takes no byte past
// its key.
class Keyboard {
 public:
  static constexpr int16_t kEndOfInput = 27;
  // How long a lone ESC waits for the rest of a sequence.
  static constexpr int kEscapeWaitMs = 50;

  // `decoder`: for the terminal the keys come from.
  Keyboard(InputStream& input, bool decode, KeyDecoder decoder = KeyDecoder(),
           int escapeWaitMs = kEscapeWaitMs)
      : input_(input), decode_(decode), escapeWaitMs_(escapeWaitMs), decoder_(decoder) {}
  int16_t next();

 private:
  int16_t nextKey();

  InputStream& input_;
  bool decode_;
  int escapeWaitMs_;
  bool ended_ = false;
  KeyDecoder decoder_;
};

}  // namespace console
