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
  // Whether next() gives a code within `ms` milliseconds without waiting
  // longer: a key held, one whose bytes come meanwhile, or the end of the
  // input. 0 asks whether one is there now.
  bool keyWithin(int ms);
  // Whether the input has ended with no key left, so that next() gives
  // kEndOfInput for good; waits, as next() would, until a key or the end
  // is there, so that a writer still writing is not taken for the end.
  bool ended();

 private:
  int16_t nextKey();
  // Takes what has come within `ms` into the decoder: false when nothing
  // came.
  bool takeWithin(int ms);

  InputStream& input_;
  bool decode_;
  int escapeWaitMs_;
  bool ended_ = false;
  KeyDecoder decoder_;
};

}  // namespace console
